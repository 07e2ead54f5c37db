# The two commands of the README: `make run` and `make test`. Both install
# missing packages (as root), configure and build first.
PRESET ?= release
JOBS   ?= $(shell nproc)
BIN     = build/$(PRESET)/bin
ARGS   ?=
FUZZ_SECONDS ?= 60
# One line a build step (compile, link); no "Entering directory" or "Built target" chatter.
QUIET   = -- --no-print-directory
# The release build is optimised with a profile of the default run, which an
# instrumented build (preset train) plays first, and the executable across files.
# The code computes the same, only faster. PGO= (empty) builds release without
# the profile, LTO= without the cross-file step.
PGO     ?= $(if $(filter release,$(PRESET)),1)
LTO     ?= $(if $(filter release,$(PRESET)),1)
PROFILE  = $(CURDIR)/build/profile

.PHONY: all deps profile configure build build-game run test asan tsan bench fuzz clean

all: build

deps:
	@scripts/install-deps

profile: deps
	@cmake --preset train -DCMAKE_TARGET_MESSAGES=OFF >/dev/null
	@cmake --build --preset train -j $(JOBS) --target stoneclaw $(QUIET)
	@scripts/train-profile build/train/bin/stoneclaw $(PROFILE)

configure: deps $(if $(PGO),profile)
	@cmake --preset $(PRESET) -DCMAKE_TARGET_MESSAGES=OFF \
	  $(if $(PGO),-DSTONECLAW_PROFILE_USE=$(PROFILE),-DSTONECLAW_PROFILE_USE=) \
	  -DSTONECLAW_LTO=$(if $(LTO),ON,OFF) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) $(QUIET)

# Only what the game needs: the executable, not the test suites and benchmarks.
build-game: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target stoneclaw $(QUIET)

run: build-game
	@$(BIN)/stoneclaw $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan:
	$(MAKE) test PRESET=asan

# ThreadSanitizer over the suites where threads meet (platform stand-ins and
# HTTP, the consent panel, the engine's queue, the scenarios), then a console
# session in each SDK delivery mode. Any report fails.
TSAN_SUITES = platform_tests ui_tests engine_tests scenarios_tests
tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target stoneclaw $(TSAN_SUITES) $(QUIET)
	ctest --preset tsan -j $(JOBS) -L '^(platform|ui|engine|scenarios)$$'
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" scripts/console-sessions build/tsan/bin/stoneclaw

bench: build
	@for b in $(BIN)/*_bench; do echo "== $$b"; $$b; done

fuzz:
	@scripts/install-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) $(QUIET)
	@mkdir -p build/fuzz/corpus
	@# Seeds of the shipped content's formats, made from the content as it is now.
	@python3 scripts/fuzz-seeds.py build/fuzz/seeds build/fuzz/bin/stoneclaw
	@for f in build/fuzz/bin/fuzz_*; do \
	  name=$$(basename $$f); mkdir -p build/fuzz/corpus/$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  seeds=; for d in fuzz/seeds/$$name build/fuzz/seeds/$$name; do [ -d $$d ] && seeds="$$seeds $$d"; done; \
	  $$f -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/$$name $$seeds || exit 1; \
	done

clean:
	rm -rf build
