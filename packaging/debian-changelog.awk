# Writes CHANGELOG.md as a Debian changelog, the form dpkg and lintian read:
# one entry a "## VERSION - YYYY-MM-DD" heading, its paragraphs as "  * "
# items, each "### Group" as an item whose bullets follow as "    - "
# sub-items, every line wrapped at 79 columns, the entry closed by the
# maintainer and the day at midnight UTC. Markdown's code quotes are dropped.
# What comes before the first version heading is the file's own preamble.
# Usage: awk -v package=NAME -v maintainer="NAME <ADDRESS>" -f THIS CHANGELOG.md

# The day of the week of a date (Sakamoto's method).
function weekday(y, m, d,   t) {
  split("0 3 2 5 0 3 5 1 4 6 2 4", t, " ")
  if (m < 3) y--
  return (y + int(y / 4) - int(y / 100) + int(y / 400) + t[m] + d) % 7
}

function rfc2822(date,   p, days, months) {
  split(date, p, "-")
  split("Sun Mon Tue Wed Thu Fri Sat", days, " ")
  split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
  return sprintf("%s, %02d %s %04d 00:00:00 +0000", days[weekday(p[1] + 0, p[2] + 0, p[3] + 0) + 1],
                 p[3] + 0, months[p[2] + 0], p[1] + 0)
}

# Prints TEXT wrapped at 79 columns: the first line after FIRST, the rest
# after INDENT.
function wrap(text, first, indent,   words, n, i, line) {
  n = split(text, words, " ")
  line = first
  for (i = 1; i <= n; i++) {
    if (line != first && line != indent && length(line) + 1 + length(words[i]) > 79) {
      print line
      line = indent
    }
    line = (line == first || line == indent) ? line words[i] : line " " words[i]
  }
  if (line != first && line != indent) print line
}

# Ends the item being gathered, if any.
function flush() {
  if (item != "") wrap(item, item_first, item_indent)
  item = ""
}

function close_entry() {
  flush()
  if (version != "") printf "\n -- %s  %s\n", maintainer, rfc2822(date)
}

BEGIN { version = ""; item = "" }

/^## / {
  close_entry()
  if (!match($0, /^## [^ ]+ - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/)) {
    print "CHANGELOG.md:" NR ": a version heading is \"## VERSION - YYYY-MM-DD\"" > "/dev/stderr"
    failed = 1
    exit 1
  }
  version = $2
  in_group = 0
  date = $4
  if (entries++) print ""
  printf "%s (%s) unstable; urgency=medium\n\n", package, version
  next
}

version == "" { next }

{ gsub(/`/, "") }

/^### / {
  flush()
  wrap(substr($0, 5) ":", "  * ", "    ")
  in_group = 1
  next
}

/^- / {
  flush()
  item = substr($0, 3)
  item_first = in_group ? "    - " : "  * "
  item_indent = in_group ? "      " : "    "
  next
}

/^[ \t]*$/ { flush(); next }

# A continuation of the item, or a paragraph of its own.
{
  sub(/^[ \t]+/, "")
  if (item == "") {
    item = $0
    item_first = "  * "
    item_indent = "    "
  } else {
    item = item " " $0
  }
}

END {
  if (failed) exit 1
  close_entry()
  if (entries == 0) {
    print "CHANGELOG.md has no version heading" > "/dev/stderr"
    exit 1
  }
}
