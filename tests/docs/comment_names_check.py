#!/usr/bin/env python3
"""Every file and function that a source comment names exists, so a rename
cannot leave comments pointing at what is gone (the pages in docs/ have
names_check.py). What counts as a name in a comment:

- A word ending in a source extension (.h, .cpp, .cmake, .py, ...) is a
  file. With a '/' it is a path: from the tree's root, from the commenting
  file's folder or its parent, or the end of a path in the tree; a '*' in it
  must match at least one file. Without one, some file of the tree has that
  name. A name the build writes (it occurs in the code of a CMake or Python
  file, as "${dir}/product.h" does) counts as there. Words holding a
  placeholder (<...>, NAME, ${...}), starting with build/ or / (the system's
  folders), and the few words of NOT_FILES are not checked.
- A word `name()` (or `Type::name()`, `object.name()`) is a function: the
  name occurs in the code of some source file as a definition or a call,
  comments left out. So functions of the system's libraries and of the
  plug-in APIs count as long as the code uses them.

    comment_names_check.py <root> [source ...]    (all sources by default)

A source given by name may end in .planted after its own suffix
(stale_comments.cpp.planted), so that the check of the whole tree passes it by.
"""
import os
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
planted = [pathlib.Path(p).resolve() for p in sys.argv[2:]]

C_LIKE = {".h", ".hpp", ".c", ".cpp", ".js", ".mjs"}
HASH_LIKE = {".cmake", ".py", ".sh", ".yml"}
EXTENSIONS = r"h|hpp|c|cpp|cmake|py|sh|js|mjs|json|ttl|md|def|in|txt|dict|lua|yml|html"
FILE_WORD = re.compile(rf"(?<![\w./*<>${{}}-])[\w./*-]*[\w*]\.(?:{EXTENSIONS})(?![\w/])")
FUNCTION_WORD = re.compile(r"(?<![\w.:])(?:[A-Za-z_]\w*(?:::|\.))?([A-Za-z_]\w*)\(\)")


def in_tree(rel):
    parts = pathlib.PurePosixPath(rel).parts
    return not any(p in (".git", "__pycache__", "node_modules") or (i == 0 and p.startswith("build"))
                   for i, p in enumerate(parts))


def kind(path):
    if path.suffix == ".planted":  # a test's planted source: its kind by the suffix before
        path = path.with_suffix("")
    if path.suffix in C_LIKE:
        return "c"
    if path.suffix in HASH_LIKE or path.name == "CMakeLists.txt":
        return "hash"
    return None


def split(path, text):
    """(comments, code) of a source text: C-style // and /* */ comments, or
    # comments; strings are not told apart, which only loses a little code."""
    if kind(path) == "c":
        pattern = re.compile(r"(?<!:)//[^\n]*|/\*.*?\*/", re.S)  # not the // of an address
    else:
        pattern = re.compile(r"(?<![\w$\"'{])#(?![\w{]*[\"'])[^\n]*")
    comments = [(text.count("\n", 0, m.start()) + 1, m.group(0)) for m in pattern.finditer(text)]
    return comments, pattern.sub(" ", text)


tree_files = []
for folder, dirs, files in os.walk(root):
    rel_folder = pathlib.Path(folder).relative_to(root)
    dirs[:] = [d for d in dirs if in_tree((rel_folder / d).as_posix())]
    tree_files += [(rel_folder / f).as_posix() for f in files]
names = {pathlib.PurePosixPath(f).name for f in tree_files}
# Words of file form that are no file of the tree: a product's name, and the
# files CMake itself writes into a build folder.
NOT_FILES = {"Node.js", "cmake_install.cmake", "CMakeCache.txt"}
sources = [root / f for f in tree_files if kind(root / f) and not f.endswith(".planted")]
texts = {p: p.read_text(encoding="utf-8", errors="replace") for p in sources + planted}
codes = {p: split(p, t)[1] for p, t in texts.items()}
build_code = "\n".join(c for p, c in codes.items() if kind(p) == "hash")
all_code = "\n".join(c for p, c in codes.items() if p not in planted)


def file_problem(word, path):
    if word in NOT_FILES or "<" in word or "NAME" in word or word.startswith(("build/", "./", "../", "/")):
        return None
    if "/" not in word:
        if "*" in word:
            return None if any(pathlib.PurePosixPath(f).match(word) for f in tree_files) else "no such file"
        if word in names or re.search(rf"[/\"]{re.escape(word)}\b", build_code):
            return None
        return "no such file"
    rel = word.rstrip("/")
    bases = [root, path.parent, path.parent.parent]
    for base in bases:
        if list(base.glob(rel)) if "*" in rel else (base / rel).exists():
            return None
    if any(pathlib.PurePosixPath(f).match(rel) for f in tree_files):
        return None
    if re.search(rf"/{re.escape(rel)}\b", build_code):
        return None
    return "no such file"


def function_problem(name):
    if re.search(rf"\b{re.escape(name)}\s*\)?\s*\(", all_code):
        return None
    return "no such function defined or called"


failures = []
for path in planted or sources:
    comments, _ = split(path, texts[path])
    rel = os.path.relpath(path, root)
    for line, comment in comments:
        for n, text in enumerate(comment.splitlines()):
            for word in FILE_WORD.findall(text):
                problem = file_problem(word, path)
                if problem:
                    failures.append(f"{rel}:{line + n}: `{word}`: {problem}")
            for m in FUNCTION_WORD.finditer(text):
                problem = function_problem(m.group(1))
                if problem:
                    failures.append(f"{rel}:{line + n}: `{m.group(0)}`: {problem}")

for line in failures:
    print(line)
print(f"comment names: {len(planted or sources)} file(s), {len(failures)} problem(s)")
sys.exit(1 if failures else 0)
