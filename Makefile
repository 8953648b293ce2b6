# The two commands of the README: `make run` and `make test`. Everything else is set-up they need.
BUILD ?= build
# ccache keys on paths relative to the tree, so a copy of the tree (scripts/check-new-game) reuses it.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
JOBS ?= $(shell nproc)
ARGS ?=
# Benchmarks share the machine: repeated, with the repetitions of a program's rows interleaved, read at medians.
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz

.PHONY: run test test-asan fuzz build deps configure bench clean check-new-game

deps:
	bash scripts/deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone (with the clips its video toy plays); the tests and benchmarks wait for `make test`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target plenivo
	$(BUILD)/app/plenivo $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	JOBS=$(JOBS) bash scripts/check-new-game

# The whole suite again in a separate tree built with AddressSanitizer and UndefinedBehaviorSanitizer.
# The settings reach every program of that tree, the test listing at build time included.
# Mesa's JIT (LLVM) frees with free what it made with new, and this sanitizer cannot suppress that report
# by library, so the new/free pairing check is off (the compiler warns of mismatched new and delete).
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:verify_asan_link_order=0:alloc_dealloc_mismatch=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/scripts/sanitizers/ubsan.supp
# Mesa unloads its software driver at eglTerminate, after which what the driver keeps can no longer be
# told apart from a leak of ours; loaded up front, it stays for the leak check and its suppressions.
GL_DRIVER = $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLENIVO_SANITIZE=ON -DPLENIVO_BENCH=OFF

test-asan: deps $(ASAN_BUILD)/build.ninja
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) LD_PRELOAD=$(GL_DRIVER) ctest --output-on-failure -j $(JOBS) --timeout 600

# Fuzzing with clang's libFuzzer in a tree of its own: every program of fuzz/ runs FUZZ_SECONDS on
# its seeds. An input that breaks a parser lands in $(FUZZ_BUILD)/crashes/<target>/; once mended it
# goes to fuzz/regressions/<target>/, which the normal suite feeds to the same parser.
FUZZ_SECONDS ?= 30

$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DPLENIVO_FUZZ=ON -DPLENIVO_TESTS=OFF -DPLENIVO_BENCH=OFF

fuzz:
	bash scripts/deps fuzz
	$(MAKE) $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	rm -rf $(BUILD)/bench/results && mkdir -p $(BUILD)/bench/results
	for s in bench/*_bench.cpp; do \
	  b=$(BUILD)/bench/$$(basename $$s .cpp); \
	  $$b $(BENCH_ARGS) --benchmark_out=$(BUILD)/bench/results/$$(basename $$b).json --benchmark_out_format=json || exit 1; \
	done
	for b in $(BUILD)/games/*_bench; do [ -x $$b ] && { $$b --benchmark_out=$(BUILD)/bench/results/$$(basename $$b).json --benchmark_out_format=json || exit 1; }; done
	$(BUILD)/bench/bench_table bench/budgets.txt $(BUILD)/bench/results

check-new-game:
	JOBS=$(JOBS) bash scripts/check-new-game

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
