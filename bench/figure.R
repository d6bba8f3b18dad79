# Draws the per-variant figures of the benchmark as an SVG: for every variant,
# CPU time per word of the library, of the floor (loading the word, which
# the library does besides stemming) and of Hunspell's stem() on the same
# words, as bars on a logarithmic scale.  Base R only (grDevices' svg()).
#
#   Rscript bench/figure.R RESULTS.tsv OUT.svg
#
# RESULTS.tsv is what `stem_bench --tsv=FILE` writes: variant, algorithm,
# words, ns_per_word, floor_ns_per_word, hunspell_ns_per_word (NA: none) and
# hunspell_note (why there is none).
args <- commandArgs(trailingOnly = TRUE)
if (!file.exists(args[1]) || file.size(args[1]) == 0) {
    message("figure: no per-variant figures in ", args[1], ", nothing drawn")
    quit(status = 0)
}
results <- read.delim(args[1], stringsAsFactors = FALSE, quote = "")
if (is.null(results$hunspell_note)) results$hunspell_note <- ""
results <- results[order(results$variant, decreasing = TRUE), ]  # A at the top

values <- rbind(Hunspell = results$hunspell_ns_per_word,
                Vuverev = results$ns_per_word,
                floor = results$floor_ns_per_word)
colnames(values) <- results$variant
colours <- c(Hunspell = "#d95f02", Vuverev = "#1b9e77", floor = "#b3b3b3")

n <- ncol(values)
svg(args[2], width = 8, height = 1.9 + 0.36 * n, pointsize = 10)
par(mar = c(4.2, 11, 4.6, 3), las = 1)
limits <- c(1, 10^ceiling(log10(max(values, na.rm = TRUE) * 3)))
at <- barplot(values, beside = TRUE, horiz = TRUE, log = "x", xlim = limits,
              col = colours[rownames(values)], border = NA, space = c(0, 0.6),
              axes = FALSE, cex.names = 0.85, xlab = "ns per word (logarithmic scale)")
title("CPU time per word, on the same words in the same run", line = 3)
ticks <- 10^(0:log10(limits[2]))
axis(1, at = ticks, labels = format(ticks, big.mark = ",", scientific = FALSE, trim = TRUE))
abline(v = ticks, col = "#00000018")
shown <- !is.na(values)
text(values[shown], at[shown], sprintf("%.0f", values[shown]), pos = 4, cex = 0.65,
     offset = 0.25, xpd = TRUE)
# Where Hunspell has no bar, why.
none <- is.na(values["Hunspell", ])
if (any(none))
    text(1, at[rownames(values) == "Hunspell", none],
         ifelse(nzchar(results$hunspell_note[none]), results$hunspell_note[none],
                "Hunspell not measured"),
         pos = 4, cex = 0.65, offset = 0.25, col = "#666666")
# Under the title, in the order of the bars, each label as wide as it is.
labels <- c("floor (loading the word)", "Vuverev", "Hunspell stem()")
par(xlog = FALSE, usr = c(0, 1, 0, 1))
legend("top", legend = labels, text.width = strwidth(labels, cex = 0.85),
       fill = colours[c("floor", "Vuverev", "Hunspell")], border = NA, bty = "n", horiz = TRUE,
       cex = 0.85, xpd = TRUE, inset = c(0, -2 * par("csi") / par("pin")[2]))
invisible(dev.off())
