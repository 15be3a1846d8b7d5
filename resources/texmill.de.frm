 Tasten in den Formularen

 Links, Rechts  im Feld wandern
 Pos1, Ende     an den Anfang oder das Ende des Feldes
 Rück, Entf     vor oder unter dem Cursor löschen
 Einfg          zwischen Einfügen und Überschreiben
 Runter, Tab    das nächste Feld
 Hoch, Shift-Tab  das vorige Feld
 Leertaste      ein Ja/Nein- oder AND/OR-Feld umschalten
                (auch Links und Rechts schalten um)
 Leertaste, F4  die Liste eines Listenfeldes öffnen;
                Links und Rechts gehen die Werte durch
 Enter          das Formular annehmen, Werte speichern
 Esc            verlassen, die alten Werte bleiben
 F1             Hilfe zum aktuellen Feld
 Shift-F1       diese Seite
 Alt-Z          Befehls-Shell   Alt-X  TexMILL beenden

 Eine Zahl außerhalb ihres Bereichs wird mit einem
 Piepton abgelehnt. Eine Taste schließt diese Seite.
