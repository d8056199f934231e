# The front door: every target installs what is missing, configures and builds first.
JOBS ?= $(shell nproc)
GAME_ARGS ?=

.PHONY: deps build play test bench asan asan-o2 fuzz fuzz-run clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	./build/gatewatch $(GAME_ARGS)

test: build
	@ctest --preset release -j $(JOBS)

bench: build
	./build/bench/gatewatch_bench

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

asan-o2: deps
	@cmake --preset asan-o2 >/dev/null
	@cmake --build --preset asan-o2 -j $(JOBS)
	@ctest --preset asan-o2 -j $(JOBS)

# Fuzz targets of every parser, built with clang's libFuzzer when clang is installed (not part of test).
fuzz:
	@bash scripts/install-deps --fuzz
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang: apt-get install clang"; exit 1; }
	@cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

# Runs each fuzz target FUZZ_SECONDS (default 600) at once; findings go to build-fuzz/findings/.
FUZZ_SECONDS ?= 600
fuzz-run: fuzz
	@bash scripts/run-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-debug build-asan build-asan-o2 build-fuzz
