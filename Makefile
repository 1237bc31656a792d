# The two commands of the README, and a few more for developers.
.PHONY: run test bench cpu format lint tidy fuzz sanitize tsan install uninstall package

SECONDS ?= 30
PREFIX ?= /usr/local

run:            ## set up, build and start the program
	scripts/run

test:           ## set up, build and run every test, and check the formatting
	scripts/test

bench:          ## build and run the benchmarks
	scripts/bench

install:        ## build and install the program under PREFIX (/usr/local), in build/install
	scripts/install $(PREFIX)

uninstall:      ## remove what make install put under PREFIX (the same PREFIX and DESTDIR)
	scripts/uninstall $(PREFIX)

package:        ## build the Debian package (build/package/quenlo_*.deb)
	scripts/package

cpu:            ## print the program's processor use, creature still and walking (LONG=1: 20 min of memory)
	scripts/cpu $(if $(LONG),--long)

format:         ## format the C++ sources
	scripts/format

lint:           ## fail when formatting is off
	scripts/format --check

tidy:           ## build with clang-19 and run clang-tidy over every source (PATHS="src/render": those only)
	scripts/tidy $(PATHS)

fuzz:           ## run each fuzz target for SECONDS seconds (30) and keep what they find
	scripts/fuzz --seconds $(SECONDS)

sanitize:       ## every test under the address and undefined-behaviour sanitizers (TESTS="render ui app": those folders only)
	scripts/sanitize asan $(TESTS)

tsan:           ## every test under the thread sanitizer (TESTS="render ui app": those folders only)
	scripts/sanitize tsan $(TESTS)
