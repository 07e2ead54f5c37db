# The two commands of the README: `make run` and `make test`. Both install
# missing packages (as root), configure and build first.
PRESET ?= release
JOBS   ?= $(shell nproc)
BIN     = build/$(PRESET)/bin
ARGS   ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test asan bench fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BIN)/stoneclaw $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan:
	$(MAKE) test PRESET=asan

bench: build
	@for b in $(BIN)/*_bench; do echo "== $$b"; $$b; done
	@echo "== default run"; scripts/default-run-speed $(BIN)/stoneclaw 30

fuzz:
	@scripts/install-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@mkdir -p build/fuzz/corpus
	@for f in build/fuzz/bin/fuzz_*; do \
	  name=$$(basename $$f); mkdir -p build/fuzz/corpus/$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  seeds=; [ -d fuzz/seeds/$$name ] && seeds=fuzz/seeds/$$name; \
	  $$f -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/$$name $$seeds || exit 1; \
	done

clean:
	rm -rf build
