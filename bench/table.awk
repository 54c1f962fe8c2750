# SPDX-License-Identifier: MIT
# The benchmark's table, from "name|key|value" lines sorted by name, key and
# value (bench/run). Variables: order (the program names, "|"-separated, in
# the order of the rows), peers (the colour tools among them), tintbox_state
# and fonts (how many fonts fontconfig knows).

{
    k = $1 SUBSEP $2
    v[k, ++n[k]] = $3 + 0
}

function count(name, key) { return n[name, key] + 0 }
function lo(name, key) { return v[name, key, 1] }
function hi(name, key) { return v[name, key, n[name, key]] }
function median(name, key,    c, k) {
    k = name SUBSEP key
    c = n[k]
    return c % 2 ? v[k, (c + 1) / 2] : (v[k, c / 2] + v[k, c / 2 + 1]) / 2
}
function ratio(a, b) { return b > 0 ? sprintf("%.2fx", a / b) : "-" }
function verdict(r, goal) { return r <= goal ? "met" : "MISSED" }

# One row of median, minimum and maximum (scaled by div), or a note.
function stats(name, key, div,    c) {
    c = count(name, key)
    if (!c)
        return sprintf("%8s %8s %8s %5s", "-", "-", "-", "-")
    return sprintf("%8.1f %8.1f %8.1f %5d", median(name, key) / div, lo(name, key) / div,
                   hi(name, key) / div, c)
}

function label(name) {
    if (name == "bare Qt") return "bare Qt 6 window (toolkit floor)"
    if (name == "xlogo") return "xlogo (X floor)"
    if (name == "Tintbox portable") return "Tintbox portable (static Qt)"
    return name
}

END {
    rows = split(order, row, "|")
    npeers = split(peers, peer, "|") - 1
    tb = "Tintbox"; bare = "bare Qt"
    built = count(tb, "startup_ms") > 0

    fastest = ""
    for (i = 1; i <= npeers; ++i)
        if (count(peer[i], "startup_ms") &&
            (fastest == "" || median(peer[i], "startup_ms") < median(fastest, "startup_ms")))
            fastest = peer[i]
    floorMs = median(bare, "startup_ms")
    peerMs = fastest == "" ? 0 : median(fastest, "startup_ms")

    printf "%-42s %8s %8s %8s %5s %9s %9s %8s %9s\n", "START-UP: exec to map of the main window",
           "median", "min", "max", "runs", "x bare Qt", "x fastest", "CPU ms", "CPU xbare"
    if (!built)
        printf "  %-40s %s\n", tb, tintbox_state
    for (i = 1; i <= rows; ++i) {
        name = row[i]
        printf "  %-40s %s %9s %9s %8.1f %9s\n", label(name), stats(name, "startup_ms", 1),
               ratio(median(name, "startup_ms"), floorMs),
               ratio(median(name, "startup_ms"), peerMs), median(name, "startup_cpu_ms"),
               ratio(median(name, "startup_cpu_ms"), median(bare, "startup_cpu_ms"))
    }
    printf "  (fastest peer: %s; CPU ms: the program's processor time by the map, all threads,\n",
           fastest == "" ? "none installed" : fastest
    print "   median; it moves far less than the wall-clock time when the machine is busy)\n"

    printf "%-42s %8s %8s %8s %5s %9s\n", "MEMORY after the first show, MiB", "median", "min", "max",
           "runs", "x bare Qt"
    if (!built)
        printf "  %-40s %s\n", tb, tintbox_state
    for (i = 1; i <= rows; ++i) {
        name = row[i]
        printf "  %-40s %s %9s\n", label(name) " RSS", stats(name, "rss_kb", 1024),
               ratio(median(name, "rss_kb"), median(bare, "rss_kb"))
        printf "  %-40s %s %9s\n", label(name) " PSS", stats(name, "pss_kb", 1024),
               ratio(median(name, "pss_kb"), median(bare, "pss_kb"))
    }
    print ""

    printf "%-42s %8s %8s %8s %5s %9s\n", "DIALOG: click on the button to its map", "median", "min",
           "max", "count", "x bare"
    if (built) {
        printf "  %-40s %s %9s\n", "Tintbox, first opening", stats(tb, "open_first_ms", 1),
               ratio(median(tb, "open_first_ms"), median(bare, "open_first_ms"))
        printf "  %-40s %s %9s\n", "Tintbox, later openings", stats(tb, "open_later_ms", 1),
               ratio(median(tb, "open_later_ms"), median(bare, "open_later_ms"))
    } else {
        printf "  %-40s %s\n", tb, tintbox_state
    }
    printf "  %-40s %s\n", "bare QDialog 448x381, first opening", stats(bare, "open_first_ms", 1)
    printf "  %-40s %s\n", "bare QDialog 448x381, later openings", stats(bare, "open_later_ms", 1)
    printf "%-42s\n", "  ... and to its first repaint after the map"
    if (built) {
        printf "  %-40s %s %9s\n", "Tintbox, first opening", stats(tb, "paint_first_ms", 1),
               ratio(median(tb, "paint_first_ms"), median(bare, "paint_first_ms"))
        printf "  %-40s %s %9s\n", "Tintbox, later openings", stats(tb, "paint_later_ms", 1),
               ratio(median(tb, "paint_later_ms"), median(bare, "paint_later_ms"))
    }
    printf "  %-40s %s\n", "bare QDialog 448x381, first opening", stats(bare, "paint_first_ms", 1)
    printf "  %-40s %s\n", "bare QDialog 448x381, later openings", stats(bare, "paint_later_ms", 1)
    print "  (Tintbox makes its dialog at start-up, hidden; the bare program at its first opening)"
    print ""

    printf "%-42s %8s %8s %8s %5s %9s\n", "TRACK STEP: key to repaint of the preview", "median",
           "min", "max", "count", "x bare"
    if (built)
        printf "  %-40s %s %9s\n", "Tintbox", stats(tb, "step_ms", 1),
               ratio(median(tb, "step_ms"), median(bare, "step_ms"))
    else
        printf "  %-40s %s\n", tb, tintbox_state
    printf "  %-40s %s\n", "bare QDialog with three tracks", stats(bare, "step_ms", 1)
    print ""

    printf "%-42s %10s %8s %s\n", "GOALS", "measured", "goal", ""
    if (built) {
        r = median(tb, "startup_ms") / floorMs
        printf "  %-40s %9.3fx %7s  %s\n", "start-up / bare Qt", r, "<=1.05x", verdict(r, 1.05)
        r = lo(tb, "startup_ms") / lo(bare, "startup_ms")
        printf "  %-40s %9.3fx %7s  %s\n", "  the same, fastest runs", r, "<=1.05x", verdict(r, 1.05)
        r = median(tb, "startup_cpu_ms") / median(bare, "startup_cpu_ms")
        printf "  %-40s %9.3fx %7s  %s\n", "  the same, processor time", r, "<=1.05x", verdict(r, 1.05)
        if (peerMs > 0) {
            r = median(tb, "startup_ms") / peerMs
            printf "  %-40s %9.3fx %7s  %s\n", "start-up / fastest peer (" fastest ")", r, "<=0.35x",
                   verdict(r, 0.35)
        }
        r = median(tb, "rss_kb") / median(bare, "rss_kb")
        printf "  %-40s %9.3fx %7s  %s\n", "memory (RSS) / bare Qt", r, "<=1.15x", verdict(r, 1.15)
        r = median(tb, "pss_kb") / median(bare, "pss_kb")
        printf "  %-40s %9.3fx %7s  %s\n", "memory (PSS) / bare Qt", r, "<=1.15x", verdict(r, 1.15)
        r = median(tb, "open_later_ms") / median(bare, "open_later_ms")
        printf "  %-40s %9.3fx %7s  %s\n", "later opening / bare QDialog", r, "<=1.2x", verdict(r, 1.2)
    } else {
        printf "  %-40s %s\n", "Tintbox", tintbox_state
    }
    if (peerMs > 0)
        printf "  %-40s %9.3fx %7s  %s\n", "(reference: bare Qt / fastest peer)", floorMs / peerMs,
               "", "the toolkit's own floor"
    print ""

    printf "COLD FONTCONFIG CACHE (%d fonts; 3 starts with an empty cache, each then warm)\n", fonts
    printf "  %-40s %8s %8s %8s\n", "", "cold", "warm", "cost"
    for (i = 1; i <= rows; ++i) {
        name = row[i]
        if (!count(name, "cold_startup_ms"))
            continue
        c = median(name, "cold_startup_ms"); w = median(name, "fcwarm_startup_ms")
        printf "  %-40s %8.1f %8.1f %+8.1f ms\n", label(name), c, w, c - w
    }

    failed = ""
    for (i = 1; i <= rows; ++i)
        if (count(row[i], "failed"))
            failed = failed sprintf(" %s (%d)", row[i], count(row[i], "failed"))
    if (failed != "")
        print "\nFailed runs, left out:" failed
}
