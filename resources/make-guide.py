#!/usr/bin/env python3
"""Makes the archives' user's guide, README.txt, from the docs pages for users.

    make-guide.py OUTPUT VERSION COPYRIGHT PAGE.md...

Plain text as Notepad shows it: the pages one after another under the
version, headings underlined, paragraphs and list items wrapped, code and
examples as they are, links without their addresses, CR LF line ends. The
same pages give the same bytes.
"""
import re
import sys
import textwrap

WIDTH = 76
LINK = re.compile(r"\[([^\]]+)\]\([^)]*\)")


def inline(text):
    return LINK.sub(r"\1", text).replace("**", "")


def wrap(text, first="", rest=""):
    # Long switches and paths stay whole; a hyphen is no place to break one.
    return textwrap.wrap(inline(text), WIDTH, initial_indent=first, subsequent_indent=rest,
                         break_long_words=False, break_on_hyphens=False) or [first.rstrip()]


def table(rows):
    cells = [[c.strip() for c in row.strip().strip("|").split("|")] for row in rows]
    # The header row names the columns and the next one only rules them off.
    out = []
    for row in cells[2:]:
        out.extend(wrap(row[0]))
        out.extend(wrap("; ".join(row[1:]), "    ", "    "))
    return out


def heading(text, rule):
    title = inline(text)
    return ["", "", title, rule * len(title), ""]


def page(lines):
    out = []
    paragraph = []
    rows = []

    def flush():
        if paragraph:
            out.extend(wrap(" ".join(paragraph)))
            paragraph.clear()
        if rows:
            out.extend(table(rows))
            rows.clear()

    for line in lines:
        item = re.match(r"(\s*)(- |\d+\. )(.*)", line)
        if not line.strip():
            flush()
            if out and out[-1] != "":
                out.append("")
        elif line.startswith("    ") and not paragraph:
            flush()
            out.append(line.rstrip())
        elif line.startswith("#"):
            flush()
            level = len(line) - len(line.lstrip("#"))
            while out and out[-1] == "":
                out.pop()
            out.extend(heading(line.lstrip("#").strip(), "=" if level == 1 else "-"))
        elif line.startswith("|"):
            if paragraph:
                flush()
            rows.append(line)
        elif item:
            flush()
            indent = item.group(1) + item.group(2)
            out.extend(wrap(item.group(3), indent, " " * len(indent)))
        else:
            paragraph.append(line.strip())
    flush()
    return out


def main():
    if len(sys.argv) < 5:
        sys.exit("usage: make-guide.py OUTPUT VERSION COPYRIGHT PAGE.md...")
    output, version, copyright_line, pages = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    texts = [open(p, encoding="utf-8").read().split("\n") for p in pages]
    titles = [next(inline(l.lstrip("#").strip()) for l in t if l.startswith("# ")) for t in texts]
    out = ["QuorVane " + version, copyright_line + ".", ""]
    out += ["This guide holds:", ""] + ["  " + t for t in titles]
    for t in texts:
        out += page(t)
    while out and out[-1] == "":
        out.pop()
    text = "\r\n".join(out) + "\r\n"
    # A character beyond ASCII: a byte-order mark, so every Notepad reads it as UTF-8.
    data = text.encode("utf-8")
    if not text.isascii():
        data = b"\xef\xbb\xbf" + data
    with open(output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
