# The two commands of the README: `make run` and `make test`. Everything else is set-up they need.
BUILD ?= build
# ccache keys on paths relative to the tree, so a copy of the tree (scripts/check-new-game) reuses it.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
JOBS ?= $(shell nproc)
ARGS ?=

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
	for b in $(BUILD)/bench/*_bench $(BUILD)/games/*_bench; do $$b; done

check-new-game:
	JOBS=$(JOBS) bash scripts/check-new-game

clean:
	rm -rf $(BUILD)
