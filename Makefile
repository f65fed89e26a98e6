# Velmora: the two commands that matter are `make run` and `make test`.
# Everything they need is installed by scripts/bootstrap.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= OFF
CMAKE_FLAGS = -DVELMORA_WERROR=$(WERROR)
RUN_ARGS ?=
SHOTS ?= build/screenshots
FUZZ_TARGETS = $(patsubst fuzz/%.cpp,fuzz_%,$(wildcard fuzz/*.cpp))
# The short run in make test takes the targets that build from their own
# sources (fuzz/NAME.sources); the others link the whole game.
FUZZ_QUICK_TARGETS = $(patsubst fuzz/%.sources,fuzz_%,$(wildcard fuzz/*.sources))
FUZZ_SECONDS ?= 10
FUZZ_LONG_SECONDS ?= 300
SOAK_ARGS ?=

WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

.PHONY: all bootstrap build build-asan run test test-release test-asan test-fuzz bench fuzz monkey soak clean contact-sheet balance ui-check \
        web serve-web test-web test-web-level lighthouse

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset release $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: bootstrap
	@cmake --preset asan $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# Plays the game in a window; with no display it runs headless and keeps
# writing screenshots so there is still something to look at.
run: build
	@if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	    build/velmora $(RUN_ARGS); \
	else \
	    echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless,"; \
	    echo "make run: writing a screenshot every 3 s into $(SHOTS)/"; \
	    mkdir -p $(SHOTS); \
	    scripts/headless-run $(SHOTS) $(RUN_ARGS); \
	fi

test: test-release ui-check test-asan test-fuzz

test-release: build
	@ctest --preset release -j $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --preset asan -j $(JOBS)

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

# A short run of every fuzz target, as part of the tests (make fuzz runs longer).
test-fuzz: bootstrap
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target $(FUZZ_QUICK_TARGETS)
	@scripts/run-fuzz build-fuzz $(FUZZ_SECONDS) $(FUZZ_QUICK_TARGETS)

# The long local run: five minutes a target (FUZZ_LONG_SECONDS).
fuzz: bootstrap
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@scripts/run-fuzz build-fuzz $(FUZZ_LONG_SECONDS) $(FUZZ_TARGETS)

# The built-in player plays every level with its documented loadout on a few
# seeds and writes docs/balance-report.md (SEEDS=1-10 by default: five seeds
# misread a chapter's win rate by up to 10 points).
SEEDS ?= 1-10
balance: build
	@tools/balance/run-balance --bin build/velmora --seeds $(SEEDS) --jobs $(JOBS) --tier-below 28,36

# The long monkey run in the sanitizer build: a random player on every
# screen, from a new and a veteran save per seed (see docs/testing.md).
MONKEY_FRAMES ?= 200000
MONKEY_SEEDS ?= 1 2 3 4 5 6 7 8
monkey: build-asan
	@scripts/monkey build-asan $(MONKEY_FRAMES) $(MONKEY_SEEDS)

# Every level 0..40 autoplayed with three seeds in the sanitizer build; any
# crash, sanitizer report or leak fails (SOAK_ARGS, e.g. "--levels 8-8 --seeds 10").
soak: build-asan
	@scripts/soak build-asan $(SOAK_ARGS)

# The screen check: every screen opened headless from a save that reaches
# it, its scene tree checked for tappable widgets on top of each other, texts
# wider than their plates, widgets off the screen or under another pop-up's
# close button, characters a font cannot draw and two close buttons at once.
ui-check: build
	@tools/uicheck/uicheck.py --bin build/velmora --out build/ui-check --jobs $(JOBS)

# Every generated picture, labelled with its name, on PNG pages for review,
# and every screen of the game on one page (docs/screens.png).
contact-sheet: build
	@cmake --build --preset release -j $(JOBS) --target contact_sheet
	@echo "contact sheet: build/contact-sheet/"
	@tools/uicheck/uicheck.py --bin build/velmora --out build/ui-check --jobs $(JOBS) --sheet docs/screens.png; [ $$? -ne 2 ]

# The browser build: the desktop build makes the content, emscripten the
# page (build-web/index.html, .js, .wasm, .data).
web:
	@scripts/bootstrap web
	@cmake --preset release $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target velmora_assets
	@cmake --preset web $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@scripts/serve-web build-web --compress
	@echo "web: the page is in build-web/ (make serve-web to play it)"

# WEB_HOST=0.0.0.0 lets a phone on the same network play it.
serve-web: web
	@scripts/serve-web build-web --host $(WEB_HOST) --port $(WEB_PORT)

# The page played in headless Chromium: home screen, a tap on play, a
# fight, the save record in the browser's storage. Not part of `make test`
# (emscripten's build is slow on small machines); CI runs it where the web
# packages are installed. Exit status 77: Chromium or its driver is
# missing, skipped.
test-web: web
	@tests/web/browser_test.py build-web build-web/test-shots || [ $$? -eq 77 ]

# The same, then level 1 flown by one finger to its win or lose screen.
test-web-level: web
	@tests/web/browser_test.py build-web build-web/test-shots --whole-level || [ $$? -eq 77 ]

# A measurement of the page, not a test: Lighthouse's mobile audit and a
# first visit at 10 Mbit/s (scripts/lighthouse-web; npm lighthouse@12.2.3
# is installed into build-web/.lighthouse on first use).
lighthouse: web
	@scripts/lighthouse-web build-web

clean:
	rm -rf build build-debug build-asan build-fuzz build-web
