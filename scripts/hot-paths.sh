#!/usr/bin/env bash
# Writes the instructions of the hot paths of a build of xferview, one
# section per function, so that `diff` of two such files shows a change in
# the instructions and nothing else:
#
#   bash scripts/hot-paths.sh BUILD_DIR OUT_FILE
#
# The hot paths are every function compiled from these sources (of the tree
# that BUILD_DIR was configured from): the record pass (text/record_lines.cc),
# the DOS text reader (text/dos_text.cc), the text search
# (text/text_search.cc), the read-ahead (platform/posix/read_ahead.cc) and
# each log reader's line rules (logs/read_log_*.cc). The functions a source
# defines are its object file's (BUILD_DIR's CMake object folders); their
# instructions are disassembled from the linked program, BUILD_DIR/xferview,
# which is what runs. A local name that several sources define
# (ApplyLineRules, say) is told apart by the place of its object's code in the
# program.
#
# A section starts "== SOURCE: FUNCTION" (demangled); sections are sorted by
# source, then function. Each instruction is written without its address or
# bytes, and:
#   - padding (nop, nopw, xchg %ax,%ax, with any prefix) is left out;
#   - a jump or call inside the function goes to a label, .L1, .L2 ... in the
#     order of the function's code, written as a line of its own before the
#     instruction it names;
#   - a jump or call out of it names its target ("call <memchr@plt>");
#   - an address relative to %rip names what it points at (a symbol and the
#     offset into it, or the section of an unnamed constant), never the
#     displacement, which changes with every move of the code.
# Meant for a Release build (-O3) of a POSIX x86-64 system; needs binutils
# (objdump, readelf, c++filt) and python3.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: bash scripts/hot-paths.sh BUILD_DIR OUT_FILE" >&2; exit 2; }
build_dir="$1"
out_file="$2"
[ -x "$build_dir/xferview" ] || { echo "hot-paths.sh: no program $build_dir/xferview" >&2; exit 2; }
[ -f "$build_dir/CMakeCache.txt" ] || { echo "hot-paths.sh: $build_dir is no CMake build folder" >&2; exit 2; }
for tool in objdump readelf c++filt python3; do
  command -v "$tool" >/dev/null || { echo "hot-paths.sh: needs $tool" >&2; exit 2; }
done
source_dir="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build_dir/CMakeCache.txt")"
[ -d "$source_dir/src" ] || { echo "hot-paths.sh: no source tree for $build_dir ($source_dir)" >&2; exit 2; }

# The hot sources, relative to src/: the log readers are every
# read_log_NAME.cc (not their tests).
sources=(text/record_lines.cc text/dos_text.cc text/text_search.cc platform/posix/read_ahead.cc)
while IFS= read -r reader; do
  sources+=("logs/$reader")
done < <(find "$source_dir/src/logs" -maxdepth 1 -regextype posix-extended -regex '.*/read_log_[a-z0-9]+\.cc' -printf '%f\n' | sort)

# Each source's object: SOURCE.o in one target's object folder below src/.
pairs=()
for source in "${sources[@]}"; do
  mapfile -t objects < <(find "$build_dir/src" -path "*/CMakeFiles/*.dir/$source.o" -type f)
  [ ${#objects[@]} -eq 1 ] || {
    echo "hot-paths.sh: want one object of src/$source in $build_dir/src, found ${#objects[@]}" >&2
    exit 1
  }
  pairs+=("$source=${objects[0]}")
done

python3 - "$build_dir/xferview" "$out_file" "${pairs[@]}" <<'DISASSEMBLE'
import bisect
import re
import subprocess
import sys

program, out_file, pairs = sys.argv[1], sys.argv[2], sys.argv[3:]


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def fail(message):
    sys.exit("hot-paths.sh: " + message)


# Symbol tables, as readelf -sW writes them:
#   Num: Value Size Type Bind Vis Ndx Name
def symbols(elf):
    table = []
    for line in run("readelf", "-sW", elf).splitlines():
        fields = line.split()
        if len(fields) < 8 or not fields[0].endswith(":") or not fields[6].isdigit():
            continue
        if fields[3] not in ("FUNC", "OBJECT"):
            continue
        table.append((fields[7], int(fields[1], 16), int(fields[2], 0), fields[3], int(fields[6])))
    return table


# Sections: [Nr] Name Type Address Off Size ...
def sections(elf):
    found = []
    for line in run("readelf", "-SW", elf).splitlines():
        match = re.match(r"\s*\[\s*(\d+)\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", line)
        if match:
            found.append((int(match[1]), match[2], int(match[3], 16), int(match[4], 16)))
    return found


program_symbols = symbols(program)
places = {}  # name -> addresses in the program
for name, value, size, kind, _ in program_symbols:
    places.setdefault(name, set()).add(value)
# What an address relative to %rip points at: the symbol that holds it, or
# else its section.
holders = sorted((value, size, name) for name, value, size, _, _ in program_symbols if size > 0)
holder_starts = [value for value, _, _ in holders]
program_sections = [(address, size, name) for _, name, address, size in sections(program) if address]

# What the program's loader writes into its words: a symbol of a shared
# library, or an address of the program (a slot of the global offset table,
# a pointer in a table of the program's own).
loaded_words = {}
for line in run("readelf", "-rW", program).splitlines():
    fields = line.split()
    if len(fields) >= 4 and re.fullmatch(r"[0-9a-f]{8,}", fields[0]):
        if fields[2] == "R_X86_64_RELATIVE":
            loaded_words[int(fields[0], 16)] = int(fields[3], 16)
        elif len(fields) >= 5:
            loaded_words[int(fields[0], 16)] = fields[4]
loaded_at = sorted(loaded_words)


def pointee(address):
    if address in loaded_words:
        word = loaded_words[address]
        return (word if isinstance(word, str) else pointee_in_program(word)) + "@got"
    return pointee_in_program(address)


def pointee_in_program(address):
    index = bisect.bisect_right(holder_starts, address) - 1
    # Symbols can nest (an alias inside a larger one): take the innermost.
    best = None
    while index >= 0 and holder_starts[index] > address - (1 << 20):
        value, size, name = holders[index]
        if value <= address < value + size and (best is None or size < best[1]):
            best = (value, size, name)
        index -= 1
    if best:
        offset = address - best[0]
        return best[2] + (f"+{offset:#x}" if offset else "")
    for start, size, name in program_sections:
        if start <= address < start + size:
            return name
    return "?"


# The program's instructions, by address.
instructions = {}
order = []
for line in run("objdump", "-dw", "--no-show-raw-insn", program).splitlines():
    match = re.match(r"\s*([0-9a-f]+):\s+(.*)$", line)
    if match:
        address = int(match[1], 16)
        instructions[address] = match[2].strip()
        order.append(address)
order.sort()
direct = re.compile(r"^([^#]*?)\s+([0-9a-f]+) <([^<>]+?)>$")


def code_of(start, size):
    first = bisect.bisect_left(order, start)
    last = bisect.bisect_left(order, start + size)
    return [(address, instructions[address]) for address in order[first:last]]


# The addresses that a function's code jumps to, calls or points at, or
# that a table holds.
def reached_from(start, size, kind):
    found = set()
    if kind == "FUNC":
        for _, text in code_of(start, size):
            match = direct.match(text)
            if match:
                found.add(int(match[2], 16))
            match = re.search(r"# ([0-9a-f]+)", text)
            if match:
                found.add(int(match[1], 16))
    else:
        first = bisect.bisect_left(loaded_at, start)
        last = bisect.bisect_left(loaded_at, start + size)
        found |= {loaded_words[at] for at in loaded_at[first:last] if isinstance(loaded_words[at], int)}
    return found


# The functions and tables of each source, grouped by the object's section
# that holds them: a section lies in the program as one piece, so one offset
# (its base) places all of its symbols.
pieces = []  # (source, section index, [(name, offset, size, kind)])
for pair in pairs:
    source, obj = pair.split("=", 1)
    by_section = {}
    for name, value, size, kind, section in symbols(obj):
        # A table that the program's symbols do not name (a literal of
        # clang's, say) places nothing.
        if section and (kind == "FUNC" or name in places):
            by_section.setdefault(section, []).append((name, value, size, kind))
    if not any(kind == "FUNC" for members in by_section.values() for _, _, _, kind in members):
        fail(f"{obj} defines no function")
    for section, members in sorted(by_section.items()):
        pieces.append((source, section, members))


def bases(members):
    candidates = None
    for name, offset, _, _ in members:
        if name not in places:
            fail(f"{name} is not in the program")
        these = {address - offset for address in places[name]}
        candidates = these if candidates is None else candidates & these
    return candidates


# Place every piece: at once when its names leave it one base; else (a
# name that several sources give their own copy of) by what its source's
# placed pieces reach: a function's .cold part is jumped to by the function,
# a table of a reader is pointed at by its code, and holds its functions.
placed = {}
waiting = []
for source, section, members in pieces:
    candidates = bases(members)
    if not candidates:
        fail(f"the code of src/{source} is not laid out in the program as in its object")
    if len(candidates) == 1:
        placed[(source, section)] = (candidates.pop(), members)
    else:
        waiting.append((source, section, members, candidates))
while waiting:
    progress = False
    for entry in list(waiting):
        source, section, members, candidates = entry
        reached = set()
        for (other, _), (base, known) in placed.items():
            if other == source:
                for _, offset, size, kind in known:
                    reached |= reached_from(base + offset, size, kind)
        fitting = {base for base in candidates
                   if any(base + offset in reached for _, offset, _, _ in members)}
        if len(fitting) == 1:
            placed[(source, section)] = (fitting.pop(), members)
            waiting.remove(entry)
            progress = True
    if not progress:
        names = ", ".join(name for _, _, members, _ in waiting for name, _, _, _ in members)
        fail(f"cannot tell which copy in the program is whose: {names}")

padding = re.compile(r"^(?:(?:data16|cs|ds|es|ss|rex\S*)\s+)*(?:nop[wlq]?(?:\s.*)?|xchg\s+%ax,%ax)$")
relative = re.compile(r"^(.*?)(-?0x[0-9a-f]+)?\(%rip\)(.*?)\s*# ([0-9a-f]+)(?: <[^<>]*>)?$")


def listing(start, size):
    code = [(address, text) for address, text in code_of(start, size) if not padding.match(text)]
    if not code:
        return []
    kept = [address for address, _ in code]
    # A jump into the padding lands on the next instruction.
    landing = set()
    for _, text in code:
        match = direct.match(text)
        if match and start <= int(match[2], 16) < start + size:
            landing.add(kept[bisect.bisect_left(kept, int(match[2], 16))])
    labels = {address: f".L{number}" for number, address in enumerate(sorted(landing), 1)}
    lines = []
    for address, text in code:
        if address in labels:
            lines.append(labels[address] + ":")
        match = direct.match(text)
        if match:
            target = int(match[2], 16)
            if start <= target < start + size:
                text = f"{match[1]} {labels[kept[bisect.bisect_left(kept, target)]]}"
            else:
                text = f"{match[1]} <{match[3]}>"
        else:
            match = relative.match(text)
            if match:
                text = f"{match[1]}<{pointee(int(match[4], 16))}>(%rip){match[3]}"
        lines.append("  " + re.sub(r"\s+", " ", text).strip())
    return lines


sections_out = {}
for (source, _), (base, members) in placed.items():
    # Aliases (the constructors C1 and C2, say) are one piece of code.
    by_address = {}
    for name, offset, size, kind in members:
        if kind != "FUNC":
            continue
        by_address.setdefault(base + offset, (name, size))
        by_address[base + offset] = min(by_address[base + offset], (name, size))
    for address, (name, size) in by_address.items():
        sections_out[(source, name)] = listing(address, size)

# Demangled in one call; the listings name their callees demangled too.
keys = sorted(sections_out)
demangle = subprocess.run(["c++filt"], input="\n".join(name for _, name in keys) + "\n",
                          check=True, capture_output=True, text=True).stdout.splitlines()
blocks = []
for (source, name), readable in zip(keys, demangle):
    blocks.append((f"== {source}: {readable}", sections_out[(source, name)]))
blocks.sort()
text = "".join(header + "\n" + "".join(line + "\n" for line in lines) + "\n" for header, lines in blocks)
text = subprocess.run(["c++filt"], input=text, check=True, capture_output=True, text=True).stdout
with open(out_file, "w") as out:
    out.write(text)
print(f"hot-paths.sh: {len(blocks)} functions of {len(pairs)} sources written to {out_file}")
DISASSEMBLE
