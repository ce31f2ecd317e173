# Thin wrappers over CMake; see README.md.
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 60
CMAKE_COMMON = -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: deps build play demo test bench scores test-sanitize fuzz clean install

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/gravenight

demo: build
	./$(BUILD)/gravenight --scene Main --autoplay

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# A local Redis and the score service in front of it, for trying online scores by hand.
scores: build
	@scripts/run-scores $(BUILD)

# The game, its assets, a desktop entry and an icon under PREFIX (DESTDIR for staging).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)" --component game

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 --benchmark_repetitions=3 || exit 1; done

# One clang build serves the sanitizer tests and the fuzzers, so CI compiles it once.
$(SAN_BUILD)/build.ninja:
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(SAN_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug \
		-DGN_SANITIZE=ON -DGN_FUZZ=ON -DGN_BUILD_BENCH=OFF -DGN_BUILD_DISPLAY_TESTS=OFF

test-sanitize: deps $(SAN_BUILD)/build.ninja
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) -LE display

fuzz: deps $(SAN_BUILD)/build.ninja
	cmake --build $(SAN_BUILD) -j $(JOBS) --target fuzzers
	scripts/run-fuzzers $(SAN_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
