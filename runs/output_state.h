#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace kit {
struct Form;
}

// State of the output layer, shared by its files (and read by the tests).
namespace textproc {

inline std::FILE* out_stream = nullptr;  // report file or printer, SCRFILPRT 2 and 3
inline bool out_stream_is_printer = false;
inline int result_lines = 0;     // report texts with a newline since the start or the last wrap
inline int result_wrapped = 0;   // 48 such texts have been written in this run
inline std::uint8_t append_choice = 1;  // file-exists answer: 1 = Yes = append
inline std::uint8_t printer_ready = 0;  // printer answer, kept between runs
// A write to out_stream failed in this run (reported once; nothing more is
// written), and whether it was the user's Esc while the printer waited.
inline bool report_write_failed = false;
inline bool printer_given_up = false;

// Rows of the result image that a screenful shows, and the image's size.
constexpr int result_view_rows = 12;
constexpr int result_image_rows = 48;
constexpr int result_top_limit = result_image_rows - result_view_rows;  // 36
constexpr int image_cols = 512;
constexpr int view_cols = 78;
constexpr int left_limit = image_cols - view_cols;  // 434

struct OutputForms {
  kit::Form* file_exists = nullptr;
  kit::Form* printer = nullptr;
};
OutputForms& output_forms();

}  // namespace textproc
