// The file viewer (F3 in the file list): 21 lines of the file at a time,
// read through a table of line offsets; F2 marks the matches of a text.
// The first screen is shown once its lines are indexed; the rest of the
// index is built on a thread of its own from then on, and a key that needs
// the number of lines before it is done (a move that sets the scroll bar,
// End) waits for it under the indexing box, which Esc takes down. Only this
// thread draws.
#include <algorithm>
#include <string>
#include <vector>

#include "config/settings.h"
#include "kit/form.h"
#include "kit/image.h"
#include "kit/keys.h"
#include "kit/mouse.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "texts/messages.h"
#include "ui/global_actions.h"
#include "ui/help_page.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"
#include "ui/selected_files.h"
#include "ui/status.h"
#include "viewer/viewer.h"
#include "viewer/viewer_marks.h"
#include "viewer/viewer_text.h"

namespace viewer {

namespace {

kit::Form* g_search_form = nullptr;

constexpr int view_rows = 21;
// The viewer's image is 512 columns wide; a screenful shows 78 of them.
constexpr int image_cols = 512;
constexpr int view_cols = 78;
constexpr int left_limit = image_cols - view_cols;
constexpr int bottom_row = view_rows - 1;
constexpr int text_attr = 9;
constexpr int top_row_attr = 7;
constexpr int search_note_col = 47;
constexpr int search_note_attr = 10;
constexpr int search_note_room = 24;  // up to the clock

bool index_cancelled();
void begin_indexing(const std::string& name, bool save_status);
void leave_indexing();

class Viewer {
 public:
  Viewer(ViewerText& text, const std::string& name) : text_(text), name_(name) {}
  void show();
  void run();  // until Esc

 private:
  kit::Window* window() const { return ui::objects().viewer_window; }
  kit::ScreenImage* image() const { return ui::objects().viewer_image; }
  void put_line(int row);
  void fill();
  void set_thumb();
  // The scroll bar counts in ints: past 2^30 lines it moves in proportion.
  int bar(std::int64_t line) const { return int(line / (last_ / (std::int64_t(1) << 30) + 1)); }
  void mark(int first_row, int nrows);
  void redraw() { kit::win_refresh(window(), 0, 0, -1, -1); }
  bool vertical(int key);
  bool whole_index();
  void horizontal(int left);
  void search();
  void search_off();

  ViewerText& text_;
  std::string name_;
  // Line numbers are 64-bit: a file may have more lines than an int holds.
  std::int64_t top_ = 0, bottom_ = 0, last_ = 0;
  int left_ = 0;
  bool search_on_ = false;
  bool whole_ = false;    // last_ is the file's
  bool no_room_ = false;  // the index could not be completed: the view ends
  std::uint8_t normal_attr_ = 0;
  std::string line_;
};

// The line just read, tabs expanded, at `row` of the image.
void Viewer::put_line(int row) {
  const settings::Settings& s = settings::current();
  // Stops count the cells on screen, not the bytes UNTAB counts in a file.
  std::string_view line = line_;
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  kit::win_fill(window(), row, 0, image_cols, ' ', text_attr);
  kit::win_puts(window(), row, 0, kit::expand_tabs_in_cells(line, s.tab_width), text_attr);
}

void Viewer::fill() {
  kit::ms_clear(image());
  for (std::int64_t i = top_; i <= bottom_; ++i) {
    if (i == top_)
      text_.read_line(i, line_);
    else
      text_.read_next(line_);
    put_line(int(i - top_));
  }
  set_thumb();
  if (search_on_) mark(0, view_rows);
  redraw();
}

void Viewer::set_thumb() { kit::sbar_thumb(window(), bar(top_ == 0 ? 0 : bottom_), -1); }

void Viewer::mark(int first_row, int nrows) {
  mark_matches(image(), first_row, nrows, search_text, mark_attr());
}

void Viewer::show() {
  last_ = text_.last();
  kit::Window* full = kit::full_screen();
  kit::win_save(ui::objects().top_line);
  kit::ms_clear(image());
  kit::win_origin(window(), 0, 0);
  kit::win_up(window());
  // Until the whole file is indexed the thumb stands at the top, where it
  // stands whatever the range.
  kit::sbar_range(window(), 0, bar(last_), 0, left_limit);
  kit::win_fill(full, 0, 0, 80, ' ', top_row_attr, kit::fill_chars);
  kit::win_puts(full, 0, 0, texts::msg(texts::Group::field_prompt, 1), top_row_attr);
  kit::win_puts(full, 0, 11, name_, top_row_attr);
  ui::show_status(ui::status_viewer);
  top_ = 0, bottom_ = std::min<std::int64_t>(bottom_row, last_), left_ = 0;
  fill();
  normal_attr_ = kit::ms_cell(image(), 0, 0).attr;
}

// The vertical keys; false for any other key.
bool Viewer::vertical(int key) {
  switch (key) {
    case key::down: case key::up: case key::pgdn: case key::pgup: case key::home: case key::end:
      break;
    default:
      return false;
  }
  // Until the index is complete the view is at the top; a move down needs
  // the number of lines for the scroll bar, and End for the last line.
  if ((key == key::down || key == key::pgdn || key == key::end) && !whole_index()) return true;
  left_ = 0;
  kit::win_origin(window(), 0, 0);
  if (key == key::down && bottom_ < last_) {
    ++top_, ++bottom_;
    kit::win_scroll(window(), 1);
    text_.read_line(bottom_, line_);
    put_line(bottom_row);
    if (search_on_) mark(bottom_row, 1);
    set_thumb();
    redraw();
  } else if (key == key::up && top_ > 0) {
    --top_, --bottom_;
    kit::win_scroll(window(), -1);
    text_.read_line(top_, line_);
    put_line(0);
    if (search_on_) mark(0, 1);
    set_thumb();
    redraw();
  } else if (key == key::pgdn && bottom_ < last_) {
    const std::int64_t step = last_ - bottom_ <= view_rows ? last_ - bottom_ : view_rows;
    top_ += step, bottom_ += step;
    fill();
  } else if (key == key::pgup && top_ > 0) {
    if (top_ > bottom_row) {
      top_ -= view_rows, bottom_ -= view_rows;
    } else {
      bottom_ -= top_;
      top_ = 0;
    }
    fill();
  } else if (key == key::home && top_ > 0) {
    top_ = 0, bottom_ = std::min<std::int64_t>(bottom_row, last_);
    fill();
  } else if (key == key::end && bottom_ < last_) {
    bottom_ = last_, top_ = last_ <= bottom_row ? 0 : last_ - bottom_row;
    fill();
  }
  return true;
}

// The number of lines, waiting for the rest of the index under the indexing
// box while it is not yet built; false when Esc ended the wait (the view
// stays as it was, the index goes on) or there was no room for it.
bool Viewer::whole_index() {
  if (whole_) return true;
  if (!text_.indexed()) {
    begin_indexing(name_, false);
    const ViewerText::Index result = text_.build_index(index_cancelled);
    kit::win_dn(ui::objects().indexing_box);
    ui::show_status(ui::status_viewer);
    if (result == ViewerText::Index::no_memory) {
      ui::show_error(ui::error_no_room);
      no_room_ = true;
      return false;
    }
    if (result != ViewerText::Index::done) return false;
  }
  whole_ = true;
  last_ = text_.last();
  kit::sbar_range(window(), 0, bar(last_), 0, left_limit);
  redraw();
  return true;
}

void Viewer::horizontal(int left) {
  left_ = std::clamp(left, 0, left_limit);
  kit::win_origin(window(), 0, left_);
  redraw();
}

void Viewer::search() {
  const int context = ui::help_context;
  ui::help_context = 2;
  const int status = kit::fm_run(g_search_form);
  ui::help_context = context;
  if (status != kit::accepted) return;
  search_on_ = true;
  reset_marks(image(), normal_attr_);
  mark(0, view_rows);
  kit::win_puts(kit::full_screen(), 0, search_note_col, texts::msg(texts::Group::further, 34), search_note_attr);
  redraw();
}

void Viewer::search_off() {
  reset_marks(image(), normal_attr_);
  kit::win_fill(kit::full_screen(), 0, search_note_col, search_note_room, ' ', top_row_attr);
  search_on_ = false;
  redraw();
}

void Viewer::run() {
  for (;;) {
    const int key = kit::key_get_scrolling();
    if (vertical(key)) {
      if (no_room_) return;
      continue;
    }
    switch (key) {
      case key::right: horizontal(left_ + 1); break;
      case key::left: horizontal(left_ - 1); break;
      case key::ctrl_home: horizontal(0); break;
      case key::ctrl_end: horizontal(left_limit); break;
      case key::f2: search(); break;
      case key::shift_f2: search_off(); break;
      case key::shift_f1: ui::show_help_page(); break;
      case key::alt_x: text_.close(); ui::end_program();
      case key::alt_z: ui::dos_shell(); break;
      case key::esc: search_on_ = false; return;
      default: break;
    }
  }
}

// Esc ends the first screen's index pass, or the wait for the rest; other
// keys are dropped.
bool index_cancelled() {
  const int key = kit::key_poll();
  return key == key::esc;
}

// The box and the status line of the index pass; the status line below
// is saved only by the first pass (the viewer's own is drawn again after).
void begin_indexing(const std::string& name, bool save_status) {
  ui::ScreenObjects& o = ui::objects();
  kit::win_up(o.indexing_box);
  kit::win_clear(o.indexing_box);
  kit::win_puts_centred(o.indexing_box, 0, texts::msg(texts::Group::notice, 18) + name, 10);
  ui::blank_clock_area();
  if (save_status) kit::win_save(o.status_line);
  ui::show_status(ui::status_close);
  kit::screen_flush();  // the box stands while a large file is read
}

void leave_indexing() {
  ui::help_context = 3;
  kit::win_unsave(ui::objects().status_line);
  kit::win_dn(ui::objects().indexing_box);
}

kit::Form* make_search_form() {
  kit::Form* f = kit::fm_create(7, 6, 3, 57, 22, kit::Border::single);
  kit::fm_shadow(f, 23);
  kit::fm_msgline(f, 23, 0, 1, 80, 9);
  kit::FieldDef d;
  d.row = 0, d.col = 1;
  d.prompt = texts::msg(texts::Group::field_prompt, 35);
  d.picture = std::string(44, 'Z');
  d.text = &search_text;
  d.help = "*VSEARCH";
  d.description = texts::msg(texts::Group::description, 73);
  kit::fm_field_add(f, d);
  return f;
}

}  // namespace

void create_viewer_forms() { g_search_form = make_search_form(); }
kit::Form* search_form() { return g_search_form; }

int view_file(const std::string& name) {
  ViewerText text;
  if (!text.open(ui::input_host_path(name))) return 0;
  ui::ScreenObjects& o = ui::objects();
  begin_indexing(name, true);
  // Only the lines of the first screen, and one more to know whether the
  // screen is full: the rest is read in the background.
  const ViewerText::Index result = text.index_to(view_rows, index_cancelled);
  if (result != ViewerText::Index::done) {
    text.close();
    leave_indexing();
    if (result == ViewerText::Index::no_memory) {
      ui::show_error(ui::error_no_room);
      return 0;
    }
    return 1;
  }
  kit::win_dn(o.indexing_box);
  text.index_in_background();
  Viewer viewer(text, name);
  viewer.show();
  viewer.run();
  text.close();
  kit::win_dn(o.viewer_window);
  kit::win_unsave(o.top_line);
  kit::win_unsave(o.status_line);
  ui::help_context = 3;
  return 1;
}

}  // namespace viewer
