# The commands of the README. Everything else is CMake's.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build configure package clean

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program: a run needs no tests or benchmarks built.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target texmill
	TEXMILL="$(CURDIR)/resources/" ./$(BUILD)/texmill $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The .deb of the program (cpack -G DEB), in $(BUILD).
package: configure
	cmake --build $(BUILD) -j $(JOBS) --target texmill
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
