#pragma once
// The string module: the ATL/MFC string classes, the formatter, code-page
// conversion and the CRT-style helpers, all locale-independent.
#include "platform/str/CharType.h"
#include "platform/str/CodePage.h"
#include "platform/str/CrtCompare.h"
#include "platform/str/CrtCopy.h"
#include "platform/str/CrtFormat.h"
#include "platform/str/CrtParse.h"
#include "platform/str/CrtSearch.h"
#include "platform/str/Formatter.h"
#include "platform/str/StringT.h"
