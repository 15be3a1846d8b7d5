/*
 * Takes an engine's output from a guarded temporary file to its final name, or removes it. The
 * order is may_start, open, the engine's writing, then OutputTail::finish, which closes the file,
 * may copy the input's times and puts it in place. While pending_ is true the destructor deletes
 * the file, so each way out clears it. Failures go to the sink and come back as 0.
 */
#include "engines/engine_output.h"

#include <cerrno>

#include "engines/failure_texts.h"
#include "engines/report_format.h"

namespace textproc {

namespace fo = platform::fileops;

namespace {

// For an error message only: "<n>" stays as it is because no file was created.
std::string temp_name_in(const std::string& dir) {
  return (dir.empty() || dir.back() == '/' ? dir : dir + "/") + "TMP<n>.$$$";
}

}  // namespace

std::string failure_text(const std::string& path, int err) {
  return path + ": " + fo::error_text(err);
}

fo::File open_input(const std::string& input_path, RunSink& sink) {
  int err = 0;
  fo::File in = fo::open_read(input_path, err);
  if (!in.is_open()) sink.error(error_input, failure_text(input_path, err));
  return in;
}

int may_start(const std::string& input_path, const std::string& output_path, bool temporary,
              std::int64_t total, RunSink& sink) {
  const std::int64_t free =
      fo::free_bytes(temporary ? fo::real_dir_of(input_path) : output_path);
  // A negative count skips the check. With a total of 10000, 14096 free bytes are refused and
  // 14097 pass.
  if (free >= 0 && total + 4096 >= free) {
    sink.error(error_no_space, "");
    return 0;
  }
  if (!temporary && fo::same_file(input_path, output_path)) {
    sink.error(error_output, output_path + ": " + failure::overwrites_input);
    return 0;
  }
  return 1;
}

int EngineOutput::open(const std::string& input_path, const fo::File& in,
                       const std::string& output_path, bool temp, RunSink& sink) {
  temporary = temp;
  input_stamp = in.stamp();
  becomes_ = temp ? input_path : output_path;
  int err = 0;
  if (!temp) {
    target = output_path;
    file = fo::create_beside(target, path, target_existed, err, &guard_);
  } else {
    // Mode 0600 keeps the copy of the input's text private to its owner while it is being written.
    file = fo::create_temp(fo::real_dir_of(input_path), path, err, 0600, &guard_);
  }
  if (file.is_open()) {
    pending_ = true;
    return 1;
  }
  if (!temp && err == ELOOP)
    sink.error(error_output, output_path + ": " + failure::symbolic_link);
  else if (temp)  // the folder it could not be made in (a read-only one, say)
    sink.error(error_output, failure_text(temp_name_in(fo::real_dir_of(input_path)), err));
  else
    sink.error(error_output, failure_text(output_path, err));
  return 0;
}

EngineOutput::EngineOutput(EngineOutput&& other) noexcept
    : file(std::move(other.file)), path(std::move(other.path)), target(std::move(other.target)),
      temporary(other.temporary), target_existed(other.target_existed),
      input_stamp(other.input_stamp), pending_(other.pending_), guard_(other.guard_),
      becomes_(std::move(other.becomes_)) {
  // Without these two resets the moved-from object's destructor would delete the file its new
  // owner is still working on.
  other.pending_ = false;
  other.guard_ = -1;
}

EngineOutput::~EngineOutput() {
  if (!pending_) return;
  file.close();
  // The file is removed before its guard is given up, so a fatal signal in between still finds it
  // listed.
  fo::remove(path);
  unguard();
}

void EngineOutput::unguard() {
  fo::unguard_temp(guard_);
  guard_ = -1;
}

void EngineOutput::discard(RunSink& sink) {
  // Cleared first, so the destructor does not try the removal again, even when it fails here.
  pending_ = false;
  file.close();
  if (fo::remove(path) != 0) sink.report_undeletable();
  unguard();
}

int EngineOutput::fail(RunSink& sink, int error_number, const std::string& detail) {
  discard(sink);
  sink.error(error_number, detail);
  return 0;
}

// When the sync fails, the close is left to discard(). The error text is built before fail() runs,
// so the error is read before discard() touches the file.
int EngineOutput::close(bool aborted, RunSink& sink) {
  // A file that replaces another must be on the disk before the rename.
  if ((!aborted && !fo::sync_output(file, becomes_)) || !file.close())
    return fail(sink, error_output, failure_text(path, file.error()));
  return 1;
}

int EngineOutput::put_in_place(const std::string& input_path, const fo::File& in, bool aborted,
                               RunSink& sink, const std::string& backup_suffix) {
  if (!temporary) {
    if (aborted && target_existed) {
      discard(sink);
      return 1;
    }
    if (int rc = fo::install_file(path, target); rc != 0)
      return fail(sink, error_output, failure_text(target, rc));
    pending_ = false;
    unguard();
    return 1;
  }
  if (aborted) {
    discard(sink);
    return 1;
  }
  // A log appended to during the run: the lines added would be lost.
  if (!(in.stamp() == input_stamp))
    return fail(sink, error_output, input_path + ": " + failure::changed_while_read);
  // The backup waits for the stamp check, so a changed input leaves none; a failed backup ends the
  // work before the input is replaced.
  if (!backup_suffix.empty()) {
    const std::string backup = input_path + backup_suffix;
    if (int rc = fo::keep_backup(input_path, backup); rc != 0)
      return fail(sink, error_output, failure_text(backup, rc));
  }
  // The stamp check above looks at the open input, but this rename goes by name; the id lets it
  // notice a name that now leads to another file.
  const int rc = fo::replace_file(path, input_path, &input_stamp.id);
  if (rc == fo::not_the_file_read)
    return fail(sink, error_output,
                input_path + ": " + failure::another_file);
  if (rc != 0) return fail(sink, error_output, failure_text(input_path, rc));
  pending_ = false;
  unguard();
  return 1;
}

// The times are set under the temporary name, after the close and before the rename, so the file
// arrives with them. The Ctrl-Z note is reported before a refusal, so the report holds both.
int OutputTail::finish(RunSink& sink) {
  if (!out.close(aborted, sink)) return 0;
  if (eof_mark_note) report_eof_mark(sink, *eof_mark_note, eof_mark_offset);
  // A partial output (Esc) must not look complete by carrying the input's time.
  if (copy_times) fo::copy_times(input_path, out.path);
  if (refuse_cut_short)
    return out.fail(sink, error_output, input_path + ": " + failure::text_after_mark);
  return out.put_in_place(input_path, in, aborted, sink, backup_suffix);
}

int finish_output(std::unique_ptr<OutputTail> tail, const EngineParams& p, RunSink& sink) {
  // The assignment destroys a tail still waiting in the slot, and its unfinished output is removed
  // with it.
  if (p.later) {
    *p.later = std::move(tail);
    return 1;
  }
  return tail->finish(sink);
}

}  // namespace textproc
