// The HTML page check of the report tests: Python's parser reads the page
// with every table closed (run with CG_PYTHON, the page as its argument).
#pragma once
#define CG_HTML_CHECK QV_SOURCE_DIR "/codegen/tests/optim2/check_html.py"
