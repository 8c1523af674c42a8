#!/usr/bin/python3
"""Turn a balancing report (`vesk-runway simulate --seeds A..B --report FILE.json`) into one HTML page of
charts: coins, stars and place by level (median with the 10th-90th percentile band) for each bot, win
rate by theme and by backdrop, the most bought and worn items, and the level each star-ladder style is
reached. Needs Debian's python3-matplotlib.

    /usr/bin/python3 tools/plot_report.py REPORT.json [-o report.html] [--compare OTHER.json]

With --compare, a second report (a tuning, say) is drawn over the first in every chart.
"""
import argparse
import base64
import html
import io
import json
import sys

try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import MaxNLocator
except ImportError:
    sys.exit("plot_report: matplotlib is missing; install it with: apt-get install python3-matplotlib")


def load(path):
    try:
        with open(path) as f:
            report = json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"plot_report: cannot read {path}: {e}")
    if report.get("report") != "vesk-runway balance":
        sys.exit(f"plot_report: {path} is not a balancing report")
    return report


def figure_html(fig):
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=90, bbox_inches="tight")
    plt.close(fig)
    return '<img src="data:image/png;base64,' + base64.b64encode(buf.getvalue()).decode() + '">'


def series(reports):
    """(label, bot, summary) for every bot of every report."""
    for label, report in reports:
        for bot, body in report["bots"].items():
            yield (f"{bot} ({label})" if len(reports) > 1 else bot), body["summary"]


def by_level(reports, key, title, invert=False):
    fig, ax = plt.subplots(figsize=(7, 3.6))
    for name, s in series(reports):
        rows = s["byLevel"]
        x = [r["level"] for r in rows]
        ax.plot(x, [r[key]["median"] for r in rows], marker="o", label=name)
        ax.fill_between(x, [r[key]["p10"] for r in rows], [r[key]["p90"] for r in rows], alpha=0.2)
    ax.set_xlabel("level")
    ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_title(title + " (median, 10th to 90th percentile)")
    if invert:
        ax.invert_yaxis()
    ax.legend()
    return figure_html(fig)


def rates(reports, key, title):
    fig, ax = plt.subplots(figsize=(7, 3.6))
    entries = list(series(reports))
    names = sorted({k for _, s in entries for k in s[key]})
    width = 0.8 / max(1, len(entries))
    for i, (name, s) in enumerate(entries):
        ax.bar([j + i * width for j in range(len(names))], [s[key].get(n, {}).get("rate", 0) for n in names], width,
               label=name)
    ax.set_xticks([j + width * (len(entries) - 1) / 2 for j in range(len(names))])
    ax.set_xticklabels(names, rotation=30)
    ax.set_ylim(0, 1)
    ax.set_title(title)
    ax.legend()
    return figure_html(fig)


def items(reports, kind, title, top=20):
    fig, ax = plt.subplots(figsize=(7, 4.5))
    entries = list(series(reports))
    name, s = entries[0]
    counts = list(s["items"][kind].items())[:top]
    ax.barh([n for n, _ in counts][::-1], [c for _, c in counts][::-1])
    ax.set_title(f"{title} ({name}, levels played: {s['levelsPlayed']})")
    return figure_html(fig)


def unlocks(reports):
    fig, ax = plt.subplots(figsize=(7, 3.6))
    for name, s in series(reports):
        reached = [u for u in s["styleUnlock"] if "level" in u]
        ax.plot([u["starRequired"] for u in reached], [u["level"]["median"] for u in reached], marker="o", label=name)
    ax.set_xlabel("stars required")
    ax.set_ylabel("level reached (median)")
    ax.set_title("Star ladder: when each style unlocks")
    ax.legend()
    return figure_html(fig)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("report")
    p.add_argument("-o", "--output", default="report.html")
    p.add_argument("--compare", help="a second report drawn over the first")
    a = p.parse_args()
    reports = [("A", load(a.report))]
    if a.compare:
        reports.append(("B", load(a.compare)))
    parts = ["<!doctype html><meta charset=utf-8><title>Balancing report</title>",
             "<style>body{font-family:sans-serif;max-width:1500px;margin:auto}img{margin:8px}</style>",
             "<h1>Balancing report</h1>"]
    for label, r in reports:
        for bot, body in r["bots"].items():
            s = body["summary"]
            parts.append(f"<p>{html.escape(label)}: {html.escape(bot)} bot, {s['games']} games of {r['levels']} levels; "
                         f"win rate {s['winRate']:.1%}, top three {s['topThreeRate']:.1%}; "
                         f"{len(s['items']['neverUsed'])} items never worn or bought.</p>")
    parts.append("<h2>By level</h2>")
    parts.append(by_level(reports, "coins", "Coins after the level"))
    parts.append(by_level(reports, "stars", "Star total"))
    parts.append(by_level(reports, "place", "Place", invert=True))
    parts.append("<h2>Win rate</h2>")
    parts.append(rates(reports, "winRateByTheme", "Win rate by theme"))
    parts.append(rates(reports, "winRateByBackdrop", "Win rate by backdrop"))
    parts.append("<h2>Items</h2>")
    parts.append(items(reports, "bought", "Most bought"))
    parts.append(items(reports, "worn", "Most worn"))
    never = list(series(reports))[0][1]["items"]["neverUsed"]
    parts.append("<p>Never worn or bought: " + html.escape(", ".join(never)) + "</p>")
    parts.append("<h2>Styles</h2>")
    parts.append(unlocks(reports))
    try:
        with open(a.output, "w") as f:
            f.write("\n".join(parts) + "\n")
    except OSError as e:
        sys.exit(f"plot_report: cannot write {a.output}: {e}")
    print(f"wrote {a.output}")


if __name__ == "__main__":
    main()
