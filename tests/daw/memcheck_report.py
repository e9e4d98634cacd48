"""The errors in valgrind memcheck's XML report (--xml=yes), and which of them
have a frame in given module files."""
import os
import xml.etree.ElementTree as ET
from dataclasses import dataclass

from host_process import in_modules


@dataclass
class MemoryError:
    kind: str
    what: str
    stacks: list  # each a list of (function, object file, source place)

    def frames_in(self, modules):
        return [f for stack in self.stacks for f in stack if in_modules(f[1], modules)]

    def site(self):
        """The first frame of the first stack outside valgrind's allocator and the C++ runtime."""
        stack = self.stacks[0] if self.stacks else []
        for fn, obj, _ in stack:
            if not os.path.basename(obj).startswith(("vgpreload_", "libstdc++", "libc.so")):
                return f"{fn} ({os.path.basename(obj)})"
        return "??"

    def __str__(self):
        lines = [f"{self.kind}: {self.what}"]
        for n, stack in enumerate(self.stacks):
            if n:
                lines.append("  ---")
            lines += [f"  {fn} ({obj}{' ' + place if place else ''})" for fn, obj, place in stack]
        return "\n".join(lines)


def _text(node, path, default=""):
    found = node.find(path)
    return found.text if found is not None and found.text else default


def read_errors(path):
    """The error reports (leaks included) of one valgrind run, each with all
    of its stacks: where it happened, and where the memory was allocated,
    freed or the value came from."""
    errors = []
    for error in ET.parse(path).getroot().iter("error"):
        what = _text(error, "what") or _text(error, "xwhat/text")
        stacks = []
        for stack in error.iter("stack"):
            frames = []
            for frame in stack.iter("frame"):
                place = _text(frame, "file")
                if place:
                    place = f"{place}:{_text(frame, 'line')}"
                frames.append((_text(frame, "fn", "??"), _text(frame, "obj"), place))
            stacks.append(frames)
        errors.append(MemoryError(_text(error, "kind"), what, stacks))
    return errors
