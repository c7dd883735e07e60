"""A slide text cut into pages, one JSON list of pages per case and line.

Input: {"cases": [{"text": T, "limit": L}, ...]} (UTF-8). The remaining text
is cut while it is longer than the limit, counted in code points: its spaces
and line breaks are scanned in order; one within the limit, or the first at
all, is the candidate; one beyond the limit met while there is a candidate
cuts the text at the candidate. A scan that ends without a cut ends the
cutting. The first page gets " ..." after it, the last "... " before it, the
ones between both; one page stays as it is.
"""
import json
import sys


def pages(text, limit):
    result = []
    rest = text
    while len(rest) > limit:
        candidate = None
        cut = None
        for pos, char in enumerate(rest):
            if char not in " \n":
                continue
            if pos <= limit or candidate is None:
                candidate = pos
            else:
                cut = candidate
                break
        if cut is None:
            break
        result.append(rest[:cut])
        rest = rest[cut + 1:]
    if rest or not result:
        result.append(rest)
    if len(result) > 1:
        result = [("... " if i else "") + page + (" ..." if i + 1 < len(result) else "")
                  for i, page in enumerate(result)]
    return result


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        cases = json.load(source)["cases"]
    for case in cases:
        print(json.dumps(pages(case["text"], case["limit"]), ensure_ascii=False))


if __name__ == "__main__":
    main()
