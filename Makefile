# The three commands of the project. Each one installs what is missing first.
BUILD_DIR ?= build
SHOW_DIR  ?= $(BUILD_DIR)/show
JOBS      ?= $(shell nproc)

.PHONY: all setup configure build test demo demo-reset bench package fuzz soak clean windows test-windows test-windows-core guide-shots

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

# The Debian package, build/zanfor_<version>_amd64.deb, checked by lintian.
package: build
	cd $(BUILD_DIR) && cpack -G DEB
	lintian --fail-on error,warning $(BUILD_DIR)/zanfor_*_amd64.deb

# Not part of `make test`: FUZZ_SECONDS sets the time per target.
fuzz:
	scripts/fuzz

# Not part of `make test`: SOAK_KILLS kills of the real show (default 1000).
SOAK_KILLS ?= 1000
soak: build
	tests/support/with-xvfb scripts/soak $(BUILD_DIR)/bin/zanfor $(SOAK_KILLS)

# Not part of `make test`: the pictures of docs/使用说明.md, made from the real
# program at 1920 × 1080 into docs/images/.
guide-shots: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zanfor
	scripts/guide-shots $(BUILD_DIR) docs/images

# Not part of `make test`: the Windows zip, cross-built with a toolchain that
# the first run builds into /var/cache/zanfor (an hour or more on 2 cores).
windows:
	BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) scripts/build-windows

# The Windows build's tests under Wine, and the zip's exe end to end.
test-windows: windows
	BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) scripts/test-windows

# Only the core's unit tests under Wine: needs the C libraries, not Qt.
test-windows-core:
	BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) CORE_ONLY=1 scripts/test-windows

clean:
	rm -rf $(BUILD_DIR) build-fuzz build-windows build-windows-core dist
