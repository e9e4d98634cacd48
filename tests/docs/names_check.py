#!/usr/bin/env python3
"""Every name docs/ mentions exists in the tree, so the pages cannot drift
from the code. What counts as a name (the convention the pages follow):

- A code span (`...`) holding a '/' or ending in a file extension is a path
  from the tree's root, and that file or folder must exist; a '*' in it must
  match at least one. Spans starting with `build` (what a build writes), `~`
  or `/` (the system's folders), paths inside a bundle (`NAME.vst3/...`,
  `Contents/...`), web addresses and spans holding a placeholder `<...>` or
  white space are not paths of the tree.
- A code span `name()`, `Type::name()` or `object.name()` is a function: a
  definition or declaration of it must be in the sources (C, C++, Python,
  CMake), not just a call; with `Type::`, in a file that defines Type.
- Any other code span that is one identifier (`syncLockFlag`, `VT_DAW_TESTS`)
  must occur as a whole word in the sources.
- In a Mermaid diagram, every word holding a '/' is a path and every
  `name()` a function, as above.
- A relative Markdown link's target must exist.

And where a page says in which file a function is, it must be there:

- In a sequence diagram whose participant is a file (its label holds the
  path), every `name()` of a message to that participant.
- In prose, `name()` (or a run `a()`, `b()` and `c()`) followed by
  " in `file`" or " (`file`", and each further file joined by "and".

A header must declare or define the function. A source file must define it,
or include a header that declares it for a definition elsewhere; a function
written inline in a header belongs to that header, not to a file that
includes it.

Spans of other forms (commands, options, texts) are not checked.

    names_check.py <root> [page.md ...]    (the pages: docs/*.md by default)
"""
import os
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
docs = [pathlib.Path(p).resolve() for p in sys.argv[2:]] or sorted((root / "docs").glob("*.md"))

SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cpp", ".py", ".cmake", ".sh", ".in", ".def", ".json", ".lua", ".yml"}
EXTENSION = re.compile(r"\.(h|hpp|c|cpp|py|cmake|sh|md|txt|json|ttl|in|def|dict|png|yml|lua)$")
FUNCTION = re.compile(r"^(?:([A-Za-z_]\w*)(::|\.))?([A-Za-z_]\w*)\(\)$")
IDENTIFIER = re.compile(r"^[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*$")
CODE_SPAN = re.compile(r"(?<!`)`([^`\n]+)`(?!`)")
LINK = re.compile(r"\]\(([^)\s]+)\)")
NOT_A_TYPE = {"return", "else", "new", "delete", "case", "throw", "sizeof", "if", "while", "for", "switch",
              "and", "or", "not", "in", "is", "assert"}


def in_tree(rel):
    parts = pathlib.PurePosixPath(rel).parts
    return not any(p in (".git", "__pycache__") or (i == 0 and p.startswith("build")) for i, p in enumerate(parts))


def sources():
    # The walk never enters the build folders: tests running beside this one
    # make and remove files there.
    for folder, dirs, files in os.walk(root):
        rel_folder = pathlib.Path(folder).relative_to(root)
        dirs[:] = [d for d in dirs if in_tree((rel_folder / d).as_posix()) and (rel_folder / d).parts != ("docs",)]
        for name in sorted(files):
            path = pathlib.Path(folder) / name
            if path.suffix in SOURCE_SUFFIXES or name == "CMakeLists.txt":
                yield path, path.read_text(encoding="utf-8", errors="replace")


texts = list(sources())
all_text = "\n".join(t for _, t in texts)
by_path = dict(texts)
HEADER_SUFFIXES = {".h", ".hpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def declares(text, name):
    """A definition or declaration of function name in text: a return type
    (or def/function/#define) before it, not a call inside an expression."""
    if name not in text:
        return False
    text = "\n".join(line for line in text.splitlines() if name in line)
    if re.search(rf"^\s*(?:async\s+)?def\s+{name}\s*\(", text, re.M):
        return True
    if re.search(rf"^\s*(?:function|macro)\(\s*{name}\b", text, re.M | re.I):
        return True
    if re.search(rf"^\s*#\s*define\s+{name}\(", text, re.M):
        return True
    for m in re.finditer(rf"([A-Za-z_][\w:<>]*)[\s*&]+(?:[A-Za-z_]\w*::)?{name}\s*\(", text):
        if m.group(1) not in NOT_A_TYPE:
            return True
    # Member functions defined in a class body: at the start of a line.
    return re.search(rf"^\s+{name}\s*\([^;]*\)\s*(?:const\s*)?\{{", text, re.M) is not None


def defines_inline(text, name):
    """A function body for name in text (a definition, not a declaration)."""
    for m in re.finditer(rf"([A-Za-z_][\w:<>]*)[\s*&]+(?:[A-Za-z_]\w*::)?{name}\s*\([^;{{}}]*\)\s*"
                         rf"(?:const\s*)?(?:noexcept\s*)?\{{", text):
        if m.group(1) not in NOT_A_TYPE:
            return True
    return re.search(rf"^\s+{name}\s*\([^;]*\)\s*(?:const\s*)?\{{", text, re.M) is not None


def included_headers(text):
    for name in INCLUDE.findall(text):
        yield from (t for p, t in texts if p.as_posix().endswith("/" + name))


def placement(function, rel):
    """None when function (`name()`, `Type::name()`) is where the page says: in file rel."""
    name = FUNCTION.match(function).group(3)
    path = root / rel
    text = by_path.get(path)
    if text is None:
        return None  # not a source file: the path check speaks for it
    if declares(text, name):
        return None
    if path.suffix not in HEADER_SUFFIXES and any(declares(h, name) for h in included_headers(text)) and \
            not any(defines_inline(t, name) for p, t in texts if p.suffix in HEADER_SUFFIXES):
        return None
    return f"not in {rel}"


def check_span(span):
    span = span.strip()
    if span.startswith(("build", "~", "/", "Contents/")) or "<" in span or "://" in span or re.search(r"\s", span):
        return None
    if re.match(r"^[^/]+\.(vst3|lv2|clap)/", span):
        return None
    if "/" in span or EXTENSION.search(span):
        rel = span.rstrip("/")
        matches = list(root.glob(rel)) if "*" in rel else [root / rel] if (root / rel).exists() else []
        return None if matches else "no such file or folder"
    m = FUNCTION.match(span)
    if m:
        owner, _, name = m.groups()
        candidates = texts
        if owner and m.group(2) == "::":
            candidates = [(p, t) for p, t in texts
                          if re.search(rf"\b(?:struct|class|namespace)\s+{owner}\b", t)]
            if not candidates:
                return f"no struct, class or namespace {owner}"
        return None if any(declares(t, name) for _, t in candidates) else "no such function defined"
    if IDENTIFIER.match(span):
        return None if re.search(rf"\b{re.escape(span)}\b", all_text) else "not found in the sources"
    return None


PARTICIPANT = re.compile(r"^\s*participant\s+(\w+)\s+as\s+(.*)$", re.M)
MESSAGE = re.compile(r"^\s*(\w+)\s*--?(?:>>|>|x|\))\s*(\w+)\s*:(.*)$", re.M)
DIAGRAM_FUNCTION = re.compile(r"(?<![\w.:])(?:[A-Za-z_]\w*(?:::|\.))?[A-Za-z_]\w*\(\)")
FUNCTION_SPAN = r"`(?:[A-Za-z_]\w*(?:::|\.))?[A-Za-z_]\w*\(\)`"
FILE_SPAN = r"`[\w./-]+\.\w+`"
JOIN = r"(?:,\s*|\s+and\s+|\s+or\s+|,\s+and\s+)"
PLACED = re.compile(rf"((?:{FUNCTION_SPAN}{JOIN})*{FUNCTION_SPAN})\s+(?:in\s+|\((?:in\s+)?)"
                    rf"({FILE_SPAN}(?:{JOIN}{FILE_SPAN})*)")


def diagram_placements(block):
    """(function, file) of every message to a participant that is a file."""
    files = {}
    for alias, label in PARTICIPANT.findall(block):
        for word in re.findall(r"[\w.-]+(?:/[\w.-]+)+", label):
            if (root / word).is_file():
                files[alias] = word
    for _, target, message in MESSAGE.findall(block):
        if target in files:
            for function in DIAGRAM_FUNCTION.findall(message):
                yield function, files[target]


def prose_placements(prose):
    """(function, file) of every "f() in `file`" of the prose; each table row
    and each paragraph is read as one line."""
    for paragraph in re.split(r"\n\s*\n", prose):
        lines = paragraph.splitlines()
        for chunk in lines if paragraph.lstrip().startswith("|") else [" ".join(lines)]:
            for m in PLACED.finditer(chunk):
                for function in re.findall(r"`([^`]+)`", m.group(1)):
                    for rel in re.findall(r"`([^`]+)`", m.group(2)):
                        yield function, rel


def shown(page):
    return os.path.relpath(page, root)


failures = []
for page in docs:
    text = page.read_text(encoding="utf-8")
    # In a Mermaid diagram every path (a word with a '/') and every
    # `name()` is checked as in a code span; other fenced blocks are
    # commands, not names.
    fenced = re.compile(r"^```.*?^```", re.S | re.M)
    for block in fenced.findall(text):
        if block.startswith("```mermaid"):
            for span in re.findall(r"[\w.-]+(?:/[\w.-]+)+", block) + \
                    re.findall(r"(?<![\w.:])(?:[A-Za-z_]\w*(?:::|\.))?[A-Za-z_]\w*\(\)", block):
                problem = check_span(span)
                if problem:
                    failures.append(f"{shown(page)}: diagram `{span}`: {problem}")
            for function, rel in diagram_placements(block):
                problem = placement(function, rel)
                if problem:
                    failures.append(f"{shown(page)}: diagram `{function}`: {problem}")
    prose = fenced.sub("", text)
    for function, rel in prose_placements(prose):
        problem = placement(function, rel)
        if problem:
            failures.append(f"{shown(page)}: `{function}`: {problem}")
    for n, line in enumerate(prose.splitlines(), 1):
        for span in CODE_SPAN.findall(line):
            problem = check_span(span)
            if problem:
                failures.append(f"{shown(page)}: `{span}`: {problem}")
        for target in LINK.findall(line):
            if re.match(r"^[a-z]+:|^#", target):
                continue
            path = (page.parent / target.split("#")[0]).resolve()
            if not path.exists():
                failures.append(f"{shown(page)}: link {target}: no such file or folder")

for line in failures:
    print(line)
print(f"docs names: {len(docs)} page(s), {len(failures)} problem(s)")
sys.exit(1 if failures or not docs else 0)
