"""Prints benchmark results beside their targets: report.py TARGETS RESULTS [TARGETS RESULTS]...

A line of a targets file is "description | benchmark | limit". The limit is a time ("16 ms"), a
multiple of another benchmark of the same run ("2 x Memcpy"), or, when the benchmark is written
"Name:counter", a number with any unit ("30 MB"). A limit whose amount is "-" ("- x Memcpy") only
shows the figure, for a curve. Medians are compared. Exits with 1 on a miss.
"""

import json
import sys

NANOSECONDS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def read_medians(path):
    """Maps each benchmark's name, without its run options, to its median record."""
    with open(path, encoding="utf-8", errors="replace") as file:
        records = json.load(file)["benchmarks"]
    medians = {}
    for record in records:
        if record.get("error_occurred"):
            sys.exit(f"{record['name']}: {record['error_message']}")
        if record.get("aggregate_name", "median") == "median":
            pieces = record["run_name"].split("/")
            name = "/".join(p for p in pieces if ":" not in p and not p.endswith("_time"))
            medians[name] = record
    return medians


def nanoseconds(record):
    return record["real_time"] * NANOSECONDS[record["time_unit"]]


def show_time(time):
    unit = max((u for u, size in NANOSECONDS.items() if size <= max(time, 1)), key=NANOSECONDS.get)
    return f"{time / NANOSECONDS[unit]:.3g} {unit}"


def measure(medians, benchmark, limit):
    """Answers the measured value in the limit's unit, and the texts of both."""
    amount, _, unit = limit.partition(" ")
    name, _, counter = benchmark.partition(":")
    if counter:
        value = medians[name][counter]
        return value, f"{value:.3g} {unit}", limit
    time = nanoseconds(medians[name])
    if unit.startswith("x "):
        ratio = time / nanoseconds(medians[unit[2:]])
        return ratio, f"{ratio:.2f} x ({show_time(time)})", f"{amount} x"
    return time / NANOSECONDS[unit], show_time(time), limit


def main(paths):
    missed = False
    print(f"{'':<74}{'measured':<20}at most")
    for targets, results in zip(paths[::2], paths[1::2]):
        medians = read_medians(results)
        with open(targets, encoding="utf-8") as file:
            lines = [line for line in file if line.strip() and not line.startswith("#")]
        for line in lines:
            description, benchmark, limit = (field.strip() for field in line.split("|"))
            if limit.startswith("- "):
                _, measured, _ = measure(medians, benchmark, limit)
                print(f"{description:<74}{measured}")
                continue
            value, measured, target = measure(medians, benchmark, limit)
            met = value <= float(limit.split()[0])
            missed |= not met
            print(f"{description:<74}{measured:<20}{target:<12}{'ok' if met else 'MISSED'}")
    return int(missed)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
