# The commands of the README. Everything else is CMake's.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build configure package clean test-sanitize test-thread fuzz

# What each command needs (tools/packages.txt, shared with .ci/run): missing
# packages are installed as root, or the apt-get line to run is printed.
NEED = tools/need_packages.sh

# The tests are always configured in: a build folder where they were once
# switched off (-DBUILD_TESTING=OFF) gets them back, so `make test` never
# passes on "No tests were found" or on stale test binaries.
configure:
	@$(NEED) run test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
	  -DTEXMILL_TESTS_OPTIONAL=OFF >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program: a run needs no tests or benchmarks built, and no
# GoogleTest (where it is missing the tests are left out of the build).
run:
	@$(NEED) run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEXMILL_TESTS_OPTIONAL=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target texmill
	TEXMILL="$(CURDIR)/resources/" ./$(BUILD)/texmill $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The .deb of the program (cpack -G DEB), in $(BUILD).
package:
	@$(NEED) run package
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEXMILL_TESTS_OPTIONAL=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target texmill
	cd $(BUILD) && cpack -G DEB

# The unit and screen tests under AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer; any finding fails the run. The tmux journeys are
# left out: they drive the real binary and take minutes.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS  = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

test-sanitize:
	@$(NEED) run test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTEXMILL_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) -E '^journey_'

# The unit and screen tests under ThreadSanitizer: the viewer's background
# index pass and the command line's -j workers run beside another thread.
# By hand; the journeys and the command line's binary test (both drive the
# real binary, far too slow under it) are left out.
TSAN_BUILD ?= build-tsan
TSAN_FLAGS  = -fsanitize=thread -fno-omit-frame-pointer

test-thread:
	@$(NEED) run test
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEXMILL_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(TSAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(TSAN_FLAGS)" >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) -E '^(journey_|cli_binary$$)'

# The fuzz harnesses (fuzz/) as libFuzzer programs, built with clang, each run
# for FUZZ_SECONDS from its stored corpus; a crash or a broken property fails.
# What a run finds is kept in $(FUZZ_BUILD)/corpus and $(FUZZ_BUILD)/crashes.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 20
FUZZ_FLAGS    = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

fuzz:
	@$(NEED) run test fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTEXMILL_BENCH=OFF -DTEXMILL_FUZZ=ON -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(FUZZ_FLAGS)" >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	fuzz/run_all.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
