#!/usr/bin/python3
"""Turn a balancing report (`vesk-runway simulate --seeds A..B --report FILE.json`) into one HTML page of
charts: coins, stars and place by level (median with the 10th-90th percentile band) for each bot, win
rate by theme and by backdrop, the most bought and worn items, and the level each star-ladder style is
reached. Needs Debian's python3-matplotlib.

    /usr/bin/python3 tools/plot_report.py REPORT.json [OTHER.json] [-o report.html] [--labels A,B]

With a second report (a tuning against the defaults, say) every chart is drawn once per report, side by
side on the same scales, and a table compares the headline figures with their differences.
"""
import argparse
import base64
import html
import io
import json
import os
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
    if not isinstance(report, dict) or report.get("report") != "vesk-runway balance":
        sys.exit(f"plot_report: {path} is not a balancing report")
    return report


def figure_html(fig):
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=90, bbox_inches="tight")
    plt.close(fig)
    return '<img src="data:image/png;base64,' + base64.b64encode(buf.getvalue()).decode() + '">'


def summaries(report):
    return [(bot, body["summary"]) for bot, body in report["bots"].items()]


def level_range(reports, key):
    """One y range for a by-level chart of every report, so side-by-side charts read the same."""
    lo = [r[key]["p10"] for _, rep in reports for _, s in summaries(rep) for r in s["byLevel"]]
    hi = [r[key]["p90"] for _, rep in reports for _, s in summaries(rep) for r in s["byLevel"]]
    if not lo:
        return None
    pad = max(1.0, (max(hi) - min(lo)) * 0.05)
    return min(lo) - pad, max(hi) + pad


def by_level(label, report, key, title, ylim, invert=False):
    fig, ax = plt.subplots(figsize=(6, 3.4))
    for bot, s in summaries(report):
        rows = s["byLevel"]
        x = [r["level"] for r in rows]
        ax.plot(x, [r[key]["median"] for r in rows], marker="o", label=bot)
        ax.fill_between(x, [r[key]["p10"] for r in rows], [r[key]["p90"] for r in rows], alpha=0.2)
    ax.set_xlabel("level")
    ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_title(f"{label}: {title}")
    if ylim:
        ax.set_ylim(*ylim)
    if invert:
        ax.invert_yaxis()
    ax.legend()
    return figure_html(fig)


def rates(label, report, key, title, names):
    fig, ax = plt.subplots(figsize=(6, 3.4))
    entries = summaries(report)
    width = 0.8 / max(1, len(entries))
    for i, (bot, s) in enumerate(entries):
        ax.bar([j + i * width for j in range(len(names))], [s[key].get(n, {}).get("rate", 0) for n in names], width,
               label=bot)
    ax.set_xticks([j + width * (len(entries) - 1) / 2 for j in range(len(names))])
    ax.set_xticklabels(names, rotation=30)
    ax.set_ylim(0, 1)
    ax.set_title(f"{label}: {title}")
    ax.legend()
    return figure_html(fig)


def items(label, report, kind, title, top=20):
    fig, ax = plt.subplots(figsize=(6, 4.5))
    bot, s = summaries(report)[0]
    counts = list(s["items"][kind].items())[:top]
    ax.barh([n for n, _ in counts][::-1], [c for _, c in counts][::-1])
    ax.set_title(f"{label}: {title} ({bot}, levels played: {s['levelsPlayed']})")
    return figure_html(fig)


def unlocks(label, report, ylim):
    fig, ax = plt.subplots(figsize=(6, 3.4))
    for bot, s in summaries(report):
        reached = [u for u in s["styleUnlock"] if "level" in u]
        ax.plot([u["starRequired"] for u in reached], [u["level"]["median"] for u in reached], marker="o", label=bot)
    ax.set_xlabel("stars required")
    ax.set_ylabel("level reached (median)")
    ax.set_title(f"{label}: when each style unlocks")
    if ylim:
        ax.set_ylim(*ylim)
    ax.legend()
    return figure_html(fig)


def unlock_range(reports):
    levels = [u["level"]["median"] for _, rep in reports for _, s in summaries(rep) for u in s["styleUnlock"]
              if "level" in u]
    return (0, max(levels) + 1) if levels else None


def row(cells):
    return '<div class="row">' + "".join(f'<div class="col">{c}</div>' for c in cells) + "</div>"


def headline(summary, levels):
    """The figures a designer compares first: rates, and the median coins at a few levels."""
    out = [("games", summary["games"], "{}"), ("win rate", summary["winRate"], "{:.1%}"),
           ("top three", summary["topThreeRate"], "{:.1%}")]
    by = {r["level"]: r for r in summary["byLevel"]}
    for level in sorted({1, 10, 20, 30, levels} & set(by)):
        out.append((f"coins after level {level}, median", by[level]["coins"]["median"], "{:g}"))
    for level in sorted({1, levels} & set(by)):
        out.append((f"place on level {level}, median", by[level]["place"]["median"], "{:g}"))
    return out


def comparison(reports):
    (la, a), (lb, b) = reports
    parts = ["<h2>Compared</h2><table><tr><th>bot</th><th>figure</th>"
             f"<th>{html.escape(la)}</th><th>{html.escape(lb)}</th><th>difference</th></tr>"]
    shared = [bot for bot in a["bots"] if bot in b["bots"]]
    for bot in shared:
        fa = headline(a["bots"][bot]["summary"], a["levels"])
        fb = {name: value for name, value, _ in headline(b["bots"][bot]["summary"], b["levels"])}
        for name, value, fmt in fa:
            if name not in fb:
                continue
            diff = fb[name] - value
            shown = f"{diff * 100:+.1f} points" if fmt == "{:.1%}" else f"{diff:+g}"
            parts.append(f"<tr><td>{html.escape(bot)}</td><td>{html.escape(name)}</td><td>{fmt.format(value)}</td>"
                         f"<td>{fmt.format(fb[name])}</td><td>{shown}</td></tr>")
    if not shared:
        parts.append('<tr><td colspan="5">no bot is in both reports</td></tr>')
    parts.append("</table>")
    return "\n".join(parts)


def page(reports):
    parts = ["<!doctype html><meta charset=utf-8><title>Balancing report</title>",
             "<style>body{font-family:sans-serif;max-width:1500px;margin:auto}img{margin:8px;max-width:100%}"
             ".row{display:flex;gap:8px}.col{flex:1}table{border-collapse:collapse}"
             "td,th{border:1px solid #ccc;padding:2px 8px}</style>",
             "<h1>Balancing report</h1>"]
    for label, r in reports:
        for bot, s in summaries(r):
            parts.append(f"<p>{html.escape(label)}: {html.escape(bot)} bot, {s['games']} games of {r['levels']} levels; "
                         f"win rate {s['winRate']:.1%}, top three {s['topThreeRate']:.1%}; "
                         f"{len(s['items']['neverUsed'])} items never worn or bought.</p>")
    if len(reports) == 2:
        parts.append(comparison(reports))
    parts.append("<h2>By level</h2>")
    for key, title, invert in (("coins", "coins after the level", False), ("stars", "star total", False),
                               ("place", "place", True)):
        ylim = level_range(reports, key)
        parts.append(row(by_level(label, r, key, title + " (median, 10th to 90th percentile)", ylim, invert)
                         for label, r in reports))
    parts.append("<h2>Win rate</h2>")
    for key, title in (("winRateByTheme", "win rate by theme"), ("winRateByBackdrop", "win rate by backdrop")):
        names = sorted({n for _, r in reports for _, s in summaries(r) for n in s[key]})
        parts.append(row(rates(label, r, key, title, names) for label, r in reports))
    parts.append("<h2>Items</h2>")
    parts.append(row(items(label, r, "bought", "most bought") for label, r in reports))
    parts.append(row(items(label, r, "worn", "most worn") for label, r in reports))
    parts.append(row("Never worn or bought (" + html.escape(label) + "): " +
                     html.escape(", ".join(summaries(r)[0][1]["items"]["neverUsed"])) for label, r in reports))
    parts.append("<h2>Styles</h2>")
    ylim = unlock_range(reports)
    parts.append(row(unlocks(label, r, ylim) for label, r in reports))
    return "\n".join(parts) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("reports", nargs="+", metavar="REPORT", help="one report, or two to compare side by side")
    p.add_argument("-o", "--output", default="report.html")
    p.add_argument("--compare", help="a second report (the same as giving it second)")
    p.add_argument("--labels", help="names of the reports in the charts, comma-separated (default: file names)")
    a = p.parse_args()
    paths = a.reports + ([a.compare] if a.compare else [])
    if len(paths) > 2:
        p.error("at most two reports")
    labels = ([x.strip() for x in a.labels.split(",")] if a.labels
              else [os.path.splitext(os.path.basename(x))[0] for x in paths])
    if len(labels) != len(paths):
        p.error(f"--labels names {len(labels)} report(s) but {len(paths)} were given")
    if len(labels) == 2 and labels[0] == labels[1]:
        labels = [labels[0] + " (1)", labels[1] + " (2)"]
    reports = [(label, load(path)) for label, path in zip(labels, paths)]
    text = page(reports)
    try:
        with open(a.output, "w") as f:
            f.write(text)
    except OSError as e:
        sys.exit(f"plot_report: cannot write {a.output}: {e}")
    print(f"wrote {a.output}")


if __name__ == "__main__":
    main()
