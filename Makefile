# The front door: every target installs what is missing, configures and builds first.
JOBS ?= $(shell nproc)
GAME_ARGS ?=

.PHONY: deps build play test bench asan asan-o2 clean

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

clean:
	rm -rf build build-debug build-asan build-asan-o2
