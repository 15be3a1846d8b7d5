# The two commands of the README. Everything else is CMake's.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build clean

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	TEXMILL="$(CURDIR)/resources/" ./$(BUILD)/texmill $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
