#!/usr/bin/env bash
# Draws the levels as an SVG of three panels against the level's number, from lines
# "LEVEL PAR BOUND DOTS COLOURS DEPTH" on standard input: the par (a filled dot where it is proved,
# a hollow one down to its bound where it is the best way known) under the ceiling no par goes
# above; the board's dots and colours; and the start's depth, the share of its board's random
# starts that lie less deep.
set -euo pipefail

awk -v ceiling=35 '
    { level[NR] = $1; par[NR] = $2; bound[NR] = $3; dots[NR] = $4; colours[NR] = $5; depth[NR] = $6
      if ($2 > top) top = $2; if ($4 > most) most = $4; last = $1 }
    END {
        if (NR == 0) exit 1
        width = 960; left = 60; right = 60; panel = 260; gap = 60; upper = 50
        height = upper + 3 * panel + 2 * gap + 50
        top = ceiling > top ? ceiling : top
        top = 5 * int((top + 4) / 5)
        most = 16 * int((most + 15) / 16)
        plotW = width - left - right
        printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"13\">\n", width, height, width, height
        printf "<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n", width, height
        printf "<text x=\"%d\" y=\"28\" font-size=\"17\" text-anchor=\"middle\">The %d levels: par, board and depth against level</text>\n", width / 2, NR

        # Par.
        base = upper; Frame(base, top, 5, "par (moves)")
        y = Y(base, ceiling, top)
        printf "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#c33\" stroke-dasharray=\"6 4\"/>\n", left, y, width - right, y
        printf "<polyline fill=\"none\" stroke=\"#36c\" stroke-width=\"1.5\" points=\""
        for (k = 1; k <= NR; k++) printf "%s%.1f,%.1f", (k > 1 ? " " : ""), X(level[k]), Y(base, par[k], top)
        printf "\"/>\n"
        for (k = 1; k <= NR; k++) {
            proved = bound[k] == par[k]
            if (!proved)
                printf "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#36c\"/>\n", X(level[k]), Y(base, par[k], top), X(level[k]), Y(base, bound[k], top)
            printf "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3.5\" fill=\"%s\" stroke=\"#36c\" stroke-width=\"1.5\"/>\n", X(level[k]), Y(base, par[k], top), proved ? "#36c" : "white"
        }
        lx = left + 16; ly = base + 14
        printf "<circle cx=\"%d\" cy=\"%d\" r=\"3.5\" fill=\"#36c\" stroke=\"#36c\"/><text x=\"%d\" y=\"%d\">par, the proved fewest moves</text>\n", lx, ly, lx + 10, ly + 4
        printf "<circle cx=\"%d\" cy=\"%d\" r=\"3.5\" fill=\"white\" stroke=\"#36c\"/><text x=\"%d\" y=\"%d\">best known, its line down to the bound proved</text>\n", lx, ly + 18, lx + 10, ly + 22
        printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#c33\" stroke-dasharray=\"6 4\"/><text x=\"%d\" y=\"%d\">ceiling, %d</text>\n", lx - 6, ly + 36, lx + 6, ly + 36, lx + 10, ly + 40, ceiling

        # The board: dots as bars, colours as a line on the right-hand scale.
        base = upper + panel + gap; Frame(base, most, 16, "dots")
        bar = plotW / (last > 1 ? last : 1) * 0.7
        for (k = 1; k <= NR; k++)
            printf "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#bbb\"/>\n", X(level[k]) - bar / 2, Y(base, dots[k], most), bar, panel - (Y(base, dots[k], most) - base)
        printf "<polyline fill=\"none\" stroke=\"#e80\" stroke-width=\"2\" points=\""
        for (k = 1; k <= NR; k++) printf "%s%.1f,%.1f", (k > 1 ? " " : ""), X(level[k]), Y(base, colours[k], 6)
        printf "\"/>\n"
        for (c = 0; c <= 6; c += 2)
            printf "<text x=\"%d\" y=\"%.1f\" fill=\"#e80\">%d</text>\n", width - right + 8, Y(base, c, 6) + 4, c
        printf "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" fill=\"#e80\" transform=\"rotate(90 %d %d)\">colours</text>\n", width - 16, base + panel / 2, width - 16, base + panel / 2
        printf "<rect x=\"%d\" y=\"%d\" width=\"10\" height=\"10\" fill=\"#bbb\"/><text x=\"%d\" y=\"%d\">dots on the board</text>\n", left + 10, base + 8, left + 26, base + 17
        printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#e80\" stroke-width=\"2\"/><text x=\"%d\" y=\"%d\">colours</text>\n", left + 8, base + 31, left + 20, base + 31, left + 26, base + 35

        # Depth.
        base = upper + 2 * (panel + gap); Frame(base, 100, 25, "depth (%)")
        y = Y(base, 50, 100)
        printf "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#999\" stroke-dasharray=\"4 4\"/>\n", left, y, width - right, y
        for (k = 1; k <= NR; k++)
            printf "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#6a6\"/>\n", X(level[k]) - bar / 2, Y(base, depth[k], 100), bar, panel - (Y(base, depth[k], 100) - base)
        printf "<text x=\"%d\" y=\"%d\">share of the board%ss random starts less deep than the level%ss start, by the quick bound</text>\n", left + 10, base + 14, "\047", "\047"
        for (l = 5; l <= last; l += 5)
            printf "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%d</text>\n", X(l), base + panel + 20, l
        printf "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">level</text>\n", left + plotW / 2, height - 8
        print "</svg>"
    }
    function Frame(base, high, step, label,    v, y) {
        for (v = 0; v <= high; v += step) {
            y = Y(base, v, high)
            printf "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#ddd\"/>\n", left, y, width - right, y
            printf "<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%d</text>\n", left - 8, y + 4, v
        }
        printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n", left, base + panel, width - right, base + panel
        printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n", left, base, left, base + panel
        printf "<text x=\"16\" y=\"%d\" text-anchor=\"middle\" transform=\"rotate(-90 16 %d)\">%s</text>\n", base + panel / 2, base + panel / 2, label
    }
    function X(l) { return left + (last > 1 ? (l - 1) / (last - 1) : 0.5) * plotW }
    function Y(base, v, high) { return base + panel - v / high * panel }
'
