"""Loaded into gdb (-x): the command `vt-frames` prints every frame of every
thread as one tab-separated line, with the file each frame's code lies in, so
the driver can tell whose code was on the stacks without parsing `bt`.

  VTSIGNAL <signal name>
  VTFRAME <thread number> <1 for the thread that took the signal> <level> <pc> <object file> <function>
"""
import re

import gdb


SECTION = re.compile(r"\s*0x([0-9a-f]+) - 0x([0-9a-f]+) is (\.\S+)$")


def program_ranges():
    """The address ranges of the program's own sections ("info files" lists
    them without " in <library>")."""
    ranges = []
    for line in gdb.execute("info files", to_string=True).splitlines():
        found = SECTION.match(line)
        if found:
            ranges.append((int(found.group(1), 16), int(found.group(2), 16)))
    return ranges


def object_file(pc, program):
    """The shared object or the program the code at pc belongs to; "??" for
    an address in none of them (code since unloaded, a wild jump)."""
    name = gdb.solib_name(pc)
    if name:
        return name
    if any(start <= pc < end for start, end in program):
        return gdb.current_progspace().filename or "??"
    return "??"


class Frames(gdb.Command):
    def __init__(self):
        super().__init__("vt-frames", gdb.COMMAND_STACK)

    def invoke(self, argument, from_tty):
        inferior = gdb.selected_inferior()
        crashing = gdb.selected_thread()
        program = program_ranges()
        try:
            signal = gdb.parse_and_eval("$_siginfo.si_signo")
            print(f"VTSIGNAL\t{int(signal)}")
        except gdb.error:
            pass
        for thread in sorted(inferior.threads(), key=lambda t: t.num):
            thread.switch()
            frame = gdb.newest_frame()
            level = 0
            while frame is not None and level < 256:
                pc = frame.pc()
                name = frame.name()
                print(f"VTFRAME\t{thread.num}\t{int(thread == crashing)}\t{level}\t{pc:#x}\t"
                      f"{object_file(pc, program)}\t{name or '??'}")
                try:
                    frame = frame.older()
                except gdb.error:
                    break
                level += 1
        if crashing is not None:
            crashing.switch()


Frames()
