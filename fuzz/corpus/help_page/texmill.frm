P Keys in the forms

 Left, Right    move in the field
 Home, End      to the start or the end of the field
 Backspace, Del delete before or at the cursor
 Ins            switch between insert and overtype
 Down, Tab      the next field
 Up, Shift-Tab  the previous field
 Space          switch a Yes/No or AND/OR field
                (Left and Right switch it too)
 Space, F4      open the list of a list field; Left and
                Right step through its choices
 Enter          accept the form and store its values
 Esc            leave the form, keep the old values
 F1             help on the current field
 Shift-F1       this page
 Alt-Z          a command shell    Alt-X  end TexMILL

 A number outside its allowed range is refused with
 a beep. Press any key to close this page.
