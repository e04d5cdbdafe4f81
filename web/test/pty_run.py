#!/usr/bin/env python3
"""Runs one of the kit's programs on a terminal (a pseudo-terminal of
80 x 25, TERM=xterm-256color) and types keys into it step by step, each
step once the program has taken all it was typed and waits for input (its
settled notice, VORN_SETTLED_FD); writes everything the program wrote
to the terminal, as JSON {"output": base64}. Used by the page's tests to see what vorn22 prints on a
terminal for the same keys the page is given.

usage: pty_run.py PROGRAM WORKDIR STEPS.json OUTPUT
"""
import base64
import fcntl
import json
import os
import pty
import re
import select
import struct
import sys
import termios
import time


CURSOR_QUERY = b"\x1b[6n"


def cursor_column(out):
    """The cursor's column (1-based) after `out`, as a terminal would tell
    it: the characters since the last line start outside the alternate
    screen, escape sequences not counted."""
    text = out.decode("utf-8", "replace")
    while True:
        start = text.find("\x1b[?1049h")
        if start < 0:
            break
        end = text.find("\x1b[?1049l", start)
        if end < 0:
            text = text[:start]
            break
        text = text[:start] + text[end + len("\x1b[?1049l"):]
    starts = [text.rfind("\r"), text.rfind("\n")]
    home = text.rfind("\x1b[H")
    if home >= 0:
        starts.append(home + 2)  # the line starts after the H
    line_start = max(starts)
    tail = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text[line_start + 1:])
    return len(tail) + 1


class Settled:
    """The program's notices: a byte "i" for each byte it took from its
    input, "w" each time it then waits for input."""

    def __init__(self):
        self.read_end, self.write_end = os.pipe()
        os.set_inheritable(self.write_end, True)
        self.typed = 0
        self.taken = 0
        self.waiting = False  # a "w" came after the last byte taken

    def take(self):
        for byte in os.read(self.read_end, 65536):
            if byte == ord("i"):
                self.taken += 1
                self.waiting = False
            elif byte == ord("w"):
                self.waiting = True

    def settled(self):
        return self.taken >= self.typed and self.waiting


def read_until_settled(fd, out, settled, limit=15.0):
    """Reads what the program writes, answering its cursor queries, until
    it has taken every byte it was typed and waits for more; False when it
    ended first. `limit` seconds is a safety net only."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        # Settled: what it wrote before it began to wait can be read by now.
        wait = 0 if settled.settled() else max(deadline - time.monotonic(), 0)
        ready, _, _ = select.select([fd, settled.read_end], [], [], wait)
        if not ready:
            if settled.settled():
                return True
            continue
        if settled.read_end in ready:
            settled.take()
        if fd in ready:
            try:
                data = os.read(fd, 65536)
            except OSError:
                return False
            if not data:
                return False
            asked = (out[-3:] + data).count(CURSOR_QUERY)
            out.extend(data)
            for _ in range(asked):
                # The kit asks the terminal where the cursor is after a child.
                answer = b"\x1b[1;%dR" % cursor_column(out)
                os.write(fd, answer)
                settled.typed += len(answer)
    return True


def main():
    program, workdir, steps_file, output = sys.argv[1:5]
    with open(steps_file, encoding="utf-8") as f:
        steps = json.load(f)
    settled = Settled()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(workdir)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8", HOME=workdir,
                   VORN_SETTLED_FD=str(settled.write_end))
        env.pop("NO_COLOR", None)
        env.pop("COLORTERM", None)
        os.execve(program, [os.path.basename(program)], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    os.close(settled.write_end)
    out = bytearray()
    read_until_settled(fd, out, settled)
    for keys in steps:
        data = keys.encode("utf-8")
        os.write(fd, data)
        settled.typed += len(data)
        settled.waiting = False
        read_until_settled(fd, out, settled)
    written = len(out)
    os.kill(pid, 15)
    os.waitpid(pid, 0)
    with open(output, "w", encoding="utf-8") as f:
        json.dump({"output": base64.b64encode(bytes(out[:written])).decode()}, f)


main()
