#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "engines/page_layout.h"

// The report of a command-line run, laid out as the screen program writes its
// report file: PRINT's lines on pages when formatted, everything else only
// wrapped at the right margin.
namespace cli {

class ReportWriter : public textproc::PageOutput {
 public:
  // `out` null: the report is dropped (a transform used as a filter).
  ReportWriter(std::ostream* out, const textproc::PageSettings& page, std::size_t longest_text,
               bool formatted);
  ~ReportWriter() override;
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  void text(std::string_view piece);
  // PRINT's whole lines, many at once: as text() for each when formatted.
  void lines(std::string_view lines);
  bool formatted() const { return formatted_; }
  void begin_file(std::string_view name) { layout_.begin_file(name); }
  // A file printed by PRINT is done: footer and form feed when formatted.
  void end_print_file();
  // False once writing the report failed.
  bool flush();

  void write(std::string_view bytes) override;
  std::string date_text() override;
  void page_pause() override {}  // nobody to press a key

 private:
  // The layout writes in small pieces, and a stream's own buffer is 8 KB:
  // they are gathered here and go out in big writes.
  static constexpr std::size_t chunk = 256 * 1024;
  void write_pending();

  std::ostream* out_;
  std::string pending_;
  textproc::PageLayout layout_;
  bool formatted_;
};

}  // namespace cli
