# The two commands of the README: `make run` and `make test`. Everything else is set-up they need.
BUILD ?= build
# ccache keys on paths relative to the tree, so a copy of the tree (scripts/check-new-game) reuses it.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
JOBS ?= $(shell nproc)
ARGS ?=
# Benchmarks share the machine: repeated, with the repetitions of a program's rows interleaved, read at medians.
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

.PHONY: run test build deps configure bench clean check-new-game

deps:
	bash scripts/deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/plenivo $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	JOBS=$(JOBS) bash scripts/check-new-game

bench: build
	rm -rf $(BUILD)/bench/results && mkdir -p $(BUILD)/bench/results
	for b in $(BUILD)/bench/*_bench; do \
	  $$b $(BENCH_ARGS) --benchmark_out=$(BUILD)/bench/results/$$(basename $$b).json --benchmark_out_format=json || exit 1; \
	done
	$(BUILD)/bench/bench_table bench/budgets.txt $(BUILD)/bench/results
	for b in $(BUILD)/games/*_bench; do [ -x $$b ] && { $$b || exit 1; }; done

check-new-game:
	JOBS=$(JOBS) bash scripts/check-new-game

clean:
	rm -rf $(BUILD)
