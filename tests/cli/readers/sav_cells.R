# SPDX-License-Identifier: GPL-3.0-or-later
# Prints an .sav file as R's haven reads it, for the tests to compare: lines
# "#var NAME CLASS LABEL", "#labels NAME code=label;…", then the header row
# and one row per case, tab-separated: strings as they are, dates yyyy-mm-dd,
# labelled values as their labels, numbers in R's shortest form, NA empty.
library(haven)
args <- commandArgs(trailingOnly = TRUE)
data <- read_sav(args[1])
for (name in names(data)) {
  column <- data[[name]]
  label <- attr(column, "label")
  cat("#var", name, class(column)[1], if (is.null(label)) "" else label, sep = "\t")
  cat("\n")
  labels <- attr(column, "labels")
  if (!is.null(labels)) {
    cat("#labels", name, paste(paste0(labels, "=", names(labels)), collapse = ";"), sep = "\t")
    cat("\n")
  }
}
shown <- lapply(data, function(column) {
  if (inherits(column, "Date")) {
    text <- format(column, "%Y-%m-%d")
  } else if (is.labelled(column)) {
    text <- as.character(as_factor(column, levels = "labels"))
  } else if (is.numeric(column)) {
    text <- as.character(column)
  } else {
    text <- as.character(column)
  }
  ifelse(is.na(text), "", text)
})
cat(paste(names(data), collapse = "\t"), "\n", sep = "")
if (nrow(data) > 0) {
  for (row in seq_len(nrow(data))) {
    cat(paste(sapply(shown, function(column) column[row]), collapse = "\t"), "\n", sep = "")
  }
}
