# Writes the table of algorithms into an Rd page, in place of its line
# "@ALGORITHMS@": one row per entry of the registry's list in
# registry/modules.cpp (name, its names and aliases, its encodings), so that
# the R help page lists what the library offers.  Used by
# scripts/build-r-package.sh:
#
#   Rscript scripts/algorithm-table.R registry/modules.cpp PAGE.Rd
args <- commandArgs(trailingOnly = TRUE)
source <- paste(readLines(args[1]), collapse = "\n")

# The entries: {"name", {"alias", ...}, {VK_VARIANT_OF(name, ENCODING), ...}}
list_text <- regmatches(source, regexpr("(?s)Algorithm algorithms\\[\\] = \\{.*?\n\\};", source,
                                        perl = TRUE))
if (length(list_text) != 1L)
    stop("no list 'Algorithm algorithms[] = {...};' in ", args[1])
entries <- regmatches(list_text, gregexpr('\\{"\\w+",\\s*\\{[^{}]*\\},\\s*\\{[^{}]*\\}\\s*\\}',
                                          list_text, perl = TRUE))[[1]]
if (length(entries) == 0L)
    stop("no algorithm entries found in ", args[1])

quoted <- function(x) gsub('"', "", regmatches(x, gregexpr('"[^"]*"', x))[[1]])
row <- function(entry) {
    name <- quoted(entry)[1L]
    names <- quoted(sub('(?s)^\\{"\\w+",\\s*\\{([^{}]*)\\}.*$', "\\1", entry, perl = TRUE))
    variants <- regmatches(entry, gregexpr("VK_VARIANT_OF\\(\\s*\\w+\\s*,\\s*\\w+\\s*\\)", entry))[[1]]
    encodings <- sub("^.*,\\s*(\\w+)\\s*\\)$", "\\1", variants)
    if (length(names) == 0L || length(encodings) == 0L)
        stop("cannot read the entry ", entry)
    sprintf("    %s \\tab %s \\tab %s \\cr", name, paste(sort(names), collapse = ", "),
            paste(sort(encodings), collapse = ", "))
}
rows <- vapply(entries, row, "", USE.NAMES = FALSE)
rows <- rows[order(sub("^ *(\\w+) .*$", "\\1", rows))]

page <- readLines(args[2])
at <- grep("@ALGORITHMS@", page, fixed = TRUE)
if (length(at) != 1L)
    stop("no line @ALGORITHMS@ in ", args[2])
writeLines(c(page[seq_len(at - 1L)],
             "  \\tabular{lll}{",
             "    \\strong{algorithm} \\tab \\strong{names} \\tab \\strong{encodings} \\cr",
             rows,
             "  }",
             page[-seq_len(at)]),
           args[2])
