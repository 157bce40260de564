#!/usr/bin/env python3
"""Makes the game's page: one HTML file that holds everything it needs, the script with the
program inside it, the style, and the subsets of the font with their licence. Its policy lets
the page run its own script and style, by their hashes, and the program, and nothing else:
nothing from anywhere, not even from the page's own folder or server."""

import argparse
import base64
import hashlib


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def font_face(family, weight, path):
    with open(path, "rb") as font:
        data = base64.b64encode(font.read()).decode("ascii")
    return (f'@font-face {{ font-family: "{family}"; font-weight: {weight}; '
            f'src: url(data:font/woff2;base64,{data}) format("woff2"); }}\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--shell", required=True)
    parser.add_argument("--style", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--font-family", required=True)
    parser.add_argument("--regular", required=True, help="the regular subset, WOFF2")
    parser.add_argument("--bold", required=True, help="the bold subset, WOFF2")
    parser.add_argument("--font-licence", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    def read(path):
        with open(path, encoding="utf-8") as file:
            return file.read()

    style = (font_face(args.font_family, "normal", args.regular)
             + font_face(args.font_family, "bold", args.bold)
             + f':root {{ font-family: "{args.font_family}", sans-serif; }}\n'
             + read(args.style))
    # The script is closed by the first "</script" in it, which a program's text must not hold.
    script = read(args.script)
    if "</script" in script.lower():
        parser.error(f"{args.script} holds </script")
    licence = read(args.font_licence)
    if "--" in licence:
        parser.error(f"{args.font_licence} holds --, which would end the comment")
    # The program is compiled from the bytes the script holds, which wasm-unsafe-eval allows;
    # no text is evaluated. Emscripten 3.1.6's script fetches those bytes from the data: URL
    # it holds them in, hence connect-src data:, which reaches nothing beyond the page.
    policy = ("default-src 'none'; "
              f"script-src {source_hash(script)} 'wasm-unsafe-eval'; "
              f"style-src {source_hash(style)}; font-src data:; connect-src data:; "
              "base-uri 'none'; form-action 'none'")
    page = (read(args.shell)
            .replace("@POLICY@", policy)
            .replace("@FONT_LICENCE@", licence.rstrip("\n"))
            .replace("@STYLE@", style)
            .replace("@SCRIPT@", script))
    with open(args.output, "w", encoding="utf-8", newline="\n") as output:
        output.write(page)


if __name__ == "__main__":
    main()
