#!/usr/bin/env python3
"""check_html.py PAGE: exits 0 when Python's HTML parser reads the page
with every table it opens closed again, 1 otherwise."""
import html.parser
import sys


class Tables(html.parser.HTMLParser):
    depth = 0

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.depth += 1

    def handle_endtag(self, tag):
        if tag == "table":
            self.depth -= 1


p = Tables()
with open(sys.argv[1]) as f:
    p.feed(f.read())
p.close()
sys.exit(0 if p.depth == 0 else 1)
