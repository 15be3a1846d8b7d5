#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/run_sink.h"

// What an engine told its sink, to be told again later in the same order:
// an engine may run on another thread (the command line's -j, the screen's
// next small file during a pause) while only its turn reaches the front.
namespace textproc {

class RecordingSink : public RunSink {
 public:
  enum class Kind { begin, report, tabbed, error, undeletable, matched, not_to_end, progress,
                    poll, end };
  // The texts live in one buffer, not a string each: FGREP told a million
  // matches costs a million allocations otherwise.
  struct Event {
    Kind kind;
    std::size_t at = 0, size = 0;          // the text in texts_
    std::size_t raw_at = 0, raw_size = 0;  // tabbed: the line as read
    std::int64_t number = 0, of = 0;
    bool same = false;  // tabbed: the line was left as it was (raw is expanded)
  };

  // `live`: the bar's steps and the key polls are kept too, so that a
  // screen replays the bar and answers the keys where the engine asked.
  explicit RecordingSink(bool live = false) : live_(live) {}

  void begin_file(std::string_view name) override { add(Kind::begin, name); }
  void report(std::string_view text) override { add(Kind::report, text); }
  void report_tabbed(std::string_view raw, std::string_view expanded, int tab_width) override {
    add(Kind::tabbed, expanded, tab_width);
    Event& e = events_.back();
    e.same = expanded.data() == raw.data();
    if (!e.same) {
      e.raw_at = texts_.size();
      e.raw_size = raw.size();
      texts_.append(raw);
    }
  }
  void progress(std::int64_t done, std::int64_t total) override {
    if (!live_) return;
    add(Kind::progress, {}, done);
    events_.back().of = total;
  }
  void end_file() override { add(Kind::end, ""); }
  // Nobody is at the keys yet: the recording goes on, and play() asks them.
  bool poll_abort() override {
    if (live_) add(Kind::poll, "");
    return false;
  }
  void error(int error_number, std::string_view detail) override {
    add(Kind::error, detail, error_number);
  }
  void report_undeletable() override { add(Kind::undeletable, ""); }
  void matched(std::int64_t line_no, std::string_view line) override {
    add(Kind::matched, line, line_no);
  }
  void not_to_its_end(std::string_view notice) override { add(Kind::not_to_end, notice); }

  // Tells `to` what was recorded, up to a key poll that `to` answers with
  // an abort; from event `from` on; returns the number of events told so
  // far (all of them, or the poll's place + 1).
  std::size_t play(RunSink& to, std::size_t from = 0) const {
    for (std::size_t k = from; k < events_.size(); ++k) {
      const Event& e = events_[k];
      const std::string_view text(texts_.data() + e.at, e.size);
      switch (e.kind) {
        case Kind::begin: to.begin_file(text); break;
        case Kind::report: to.report(text); break;
        case Kind::tabbed:
          if (e.same) to.report_tabbed(text, text, int(e.number));
          else to.report_tabbed({texts_.data() + e.raw_at, e.raw_size}, text, int(e.number));
          break;
        case Kind::error: to.error(int(e.number), text); break;
        case Kind::undeletable: to.report_undeletable(); break;
        case Kind::matched: to.matched(e.number, text); break;
        case Kind::not_to_end: to.not_to_its_end(text); break;
        case Kind::progress: to.progress(e.number, e.of); break;
        case Kind::poll:
          if (to.poll_abort()) return k + 1;
          break;
        case Kind::end: to.end_file(); break;
      }
    }
    return events_.size();
  }

  std::size_t size() const { return events_.size(); }

  // The file's end as a line engine tells it after a poll said abort: the
  // full bar and end_file, the lines after the poll untold. False when the
  // recording has no end (the engine failed before it).
  bool play_end(RunSink& to) const {
    for (std::size_t k = events_.size(); k-- > 0;) {
      if (events_[k].kind != Kind::end) continue;
      if (k > 0 && events_[k - 1].kind == Kind::progress)
        to.progress(events_[k - 1].number, events_[k - 1].of);
      to.end_file();
      return true;
    }
    return false;
  }

 private:
  void add(Kind kind, std::string_view text, std::int64_t number = 0) {
    Event e{kind};
    e.at = texts_.size();
    e.size = text.size();
    e.number = number;
    texts_.append(text);
    events_.push_back(e);
  }
  bool live_ = false;
  std::vector<Event> events_;
  std::string texts_;
};

}  // namespace textproc
