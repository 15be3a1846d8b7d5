#pragma once
#include <string>
#include <string_view>

// Where run_batch puts the output of an input file.
namespace textproc {

struct OutputNaming {
  int dirflag = 1;          // 0: into DIRECTORY
  int extentionflag = 1;    // 0: the name gets EXTENTION
  std::string directory;    // DIRECTORY (a DOS path)
  std::string extention;    // EXTENTION
};

struct OutputPath {
  bool temporary = false;  // DIRFLAG and EXTENTIONFLAG both nonzero: a temporary file
  std::string dos_path;    // otherwise the output's DOS path
};

// DIRFLAG 0: DIRECTORY (trailing blanks dropped), a "\" unless it ends in
// one, then the name; EXTENTIONFLAG 0: the name loses its extension (from
// its last ".", not counting dots that begin it) and gets "." + EXTENTION; both nonzero: a temporary file that replaces the
// input at the end.
OutputPath output_path(const OutputNaming& naming, std::string_view input_name);

}  // namespace textproc
