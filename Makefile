# The three commands of the project. Each one installs what is missing first.
BUILD_DIR ?= build
SHOW_DIR  ?= $(BUILD_DIR)/show
JOBS      ?= $(shell nproc)

.PHONY: all setup configure build test demo demo-reset bench fuzz soak clean

all: build

setup:
	@scripts/setup

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: setup $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	scripts/run-tests $(BUILD_DIR)

demo: build
	scripts/assemble-show $(BUILD_DIR) $(SHOW_DIR)
	$(SHOW_DIR)/zanfor

demo-reset:
	rm -rf $(SHOW_DIR)

bench: build
	scripts/run-benchmarks $(BUILD_DIR)

# Not part of `make test`: FUZZ_SECONDS sets the time per target.
fuzz:
	scripts/fuzz

# Not part of `make test`: SOAK_KILLS kills of the real show (default 1000).
SOAK_KILLS ?= 1000
soak: build
	tests/support/with-xvfb scripts/soak $(BUILD_DIR)/bin/zanfor $(SOAK_KILLS)

clean:
	rm -rf $(BUILD_DIR) build-fuzz
