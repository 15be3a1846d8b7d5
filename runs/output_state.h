#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "runs/run_state.h"

namespace kit {
struct Form;
}

// The output layer's sizes and its question forms with their answers.
namespace textproc {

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
OutputAnswers& output_answers();

}  // namespace textproc
