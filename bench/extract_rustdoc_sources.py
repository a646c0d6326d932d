#!/usr/bin/env python3
"""Recovers the Rust sources from rustdoc's rendered source pages (html/src/**/*.rs.html).

Usage: extract_rustdoc_sources.py <rustdoc html/src directory> <output directory>
"""
import html
import pathlib
import re
import sys

CODE = re.compile(r'<pre class="rust"><code>(.*?)</code></pre>', re.S)
LINE_NUMBER = re.compile(r'<a href=#\d+ id=\d+ data-nosnippet>\d+</a>')
TAG = re.compile(r'<[^>]+>')


def main() -> int:
    source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    count = 0
    for page in sorted(source.rglob("*.rs.html")):
        match = CODE.search(page.read_text(encoding="utf-8"))
        if not match:
            continue
        text = html.unescape(TAG.sub("", LINE_NUMBER.sub("", match.group(1))))
        out = target / page.relative_to(source).with_suffix("")
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text, encoding="utf-8")
        count += 1
    print(f"{count} files written to {target}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
