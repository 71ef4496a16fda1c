# Korvane: `make run` plays, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: run test tour bench bench-startup fuzz install-deps configure build test-sanitize clean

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
		echo "No display found: the game plays its first levels by itself instead."; \
		tools/demo/run.sh ./$(BUILD)/korvane $(BUILD)/demo; \
	fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Every scene, popup and guide drawn off-screen into $(BUILD)/tour/, to review the look.
tour: build
	@tools/tour/run.sh ./$(BUILD)/korvane $(BUILD)/tour

# The same tests under AddressSanitizer and UBSan.
test-sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize \
		CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON $(CMAKE_FLAGS)"

bench: install-deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKORVANE_BENCH=ON -DKORVANE_TESTS=OFF > /dev/null
	@cmake --build build-bench -j$(JOBS)
	@./build-bench/bench/korvane_bench

# Start-up to the first frame and peak memory of a windowed battle, beside a minimal SDL2
# program, under a virtual display.
bench-startup: install-deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKORVANE_BENCH=ON -DKORVANE_TESTS=OFF > /dev/null
	@cmake --build build-bench -j$(JOBS) --target korvane-startup-bench
	@xvfb-run -a ./build-bench/bench/korvane-startup-bench

# The libFuzzer harnesses of fuzz/ (clang), each run for FUZZ_SECONDS.
fuzz:
	@scripts/install-deps.sh --fuzz
	@CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_FUZZ=ON \
		-DKORVANE_TESTS=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) --target korvane_fuzzers -j$(JOBS)
	@scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf build build-sanitize build-bench $(FUZZ_BUILD)
