#!/usr/bin/env bash
# Draws the levels' par against their number as an SVG, from lines "LEVEL PAR" on standard input
# (every par proved): a dot for each, a line through them and the ceiling no par goes above.
set -euo pipefail

awk -v ceiling=35 '
    { level[NR] = $1; par[NR] = $2; if ($2 > top) top = $2; last = $1 }
    END {
        if (NR == 0) exit 1
        width = 960; height = 480; left = 60; right = 20; upper = 50; lower = 50
        top = ceiling > top ? ceiling : top
        top = 5 * int((top + 4) / 5)
        plotW = width - left - right; plotH = height - upper - lower
        printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"13\">\n", width, height, width, height
        printf "<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n", width, height
        printf "<text x=\"%d\" y=\"28\" font-size=\"17\" text-anchor=\"middle\">Par against level (%d levels)</text>\n", width / 2, NR
        for (p = 0; p <= top; p += 5) {
            y = Y(p)
            printf "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#ddd\"/>\n", left, y, width - right, y
            printf "<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%d</text>\n", left - 8, y + 4, p
        }
        y = Y(ceiling)
        printf "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#c33\" stroke-dasharray=\"6 4\"/>\n", left, y, width - right, y
        for (l = 5; l <= last; l += 5)
            printf "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%d</text>\n", X(l), height - lower + 20, l
        printf "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">level</text>\n", left + plotW / 2, height - 10
        printf "<text x=\"16\" y=\"%d\" text-anchor=\"middle\" transform=\"rotate(-90 16 %d)\">par (moves)</text>\n", upper + plotH / 2, upper + plotH / 2
        printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n", left, height - lower, width - right, height - lower
        printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n", left, upper, left, height - lower
        printf "<polyline fill=\"none\" stroke=\"#36c\" stroke-width=\"1.5\" points=\""
        for (k = 1; k <= NR; k++) printf "%s%.1f,%.1f", (k > 1 ? " " : ""), X(level[k]), Y(par[k])
        printf "\"/>\n"
        for (k = 1; k <= NR; k++)
            printf "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"#36c\" stroke=\"#36c\" stroke-width=\"1.5\"/>\n", X(level[k]), Y(par[k])
        lx = left + 16; ly = upper + 14
        printf "<circle cx=\"%d\" cy=\"%d\" r=\"4\" fill=\"#36c\" stroke=\"#36c\"/><text x=\"%d\" y=\"%d\">par, the proved fewest moves</text>\n", lx, ly, lx + 10, ly + 4
        printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#c33\" stroke-dasharray=\"6 4\"/><text x=\"%d\" y=\"%d\">ceiling, %d</text>\n", lx - 6, ly + 20, lx + 6, ly + 20, lx + 10, ly + 24, ceiling
        print "</svg>"
    }
    function X(l) { return left + (last > 1 ? (l - 1) / (last - 1) : 0.5) * plotW }
    function Y(p) { return upper + plotH - p / top * plotH }
'
