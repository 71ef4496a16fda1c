# Korvane: `make run` plays, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test bench install-deps configure build test-sanitize clean

install-deps:
	@scripts/install-deps.sh

configure: install-deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		./$(BUILD)/korvane; \
	else \
		echo "No display found: playing a headless demo instead."; \
		./$(BUILD)/korvane --headless --frames 600; \
	fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The same tests under AddressSanitizer and UBSan.
test-sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize \
		CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON $(CMAKE_FLAGS)"

bench: install-deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKORVANE_BENCH=ON -DKORVANE_TESTS=OFF > /dev/null
	@cmake --build build-bench -j$(JOBS)
	@./build-bench/bench/korvane_bench

clean:
	rm -rf build build-sanitize build-bench
