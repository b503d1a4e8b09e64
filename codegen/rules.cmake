# Code-selection rules: tools/rulegen/rulegen.py checks codegen/rules/*.rules
# against codegen/tables/*.def and writes the matcher's tables into the build
# tree (never into the source tree).
