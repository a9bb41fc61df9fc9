// CKivUIPanelLoadHelper: rectangles, points and sizes in braces.
#include <climits>

#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "panel/loadhelper/KivUIPanelLoadHelperMethod.h"
#include "platform/Str.h"

namespace Kiv::UX::UI::Panel {

namespace {

// Reads "{%d,%d,...}" the way sscanf does: %d skips white space and takes a
// sign and at least one digit; a literal must be the next character. Values
// saturate at the 32-bit limits. True when all nCount fields were read
// (sscanf's count; what follows the last field is not looked at).
class CFieldReader {
 public:
  explicit CFieldReader(const char* psText) : m_p(psText) {}

  bool ReadFields(LONG* pFields, int nCount) {
    if (!Literal('{')) return false;
    for (int i = 0; i < nCount; ++i) {
      if (i > 0 && !Literal(',')) return false;
      if (!Integer(&pFields[i])) return false;
    }
    return true;
  }

 private:
  bool Literal(char ch) {
    if (*m_p != ch) return false;
    ++m_p;
    return true;
  }

  bool Integer(LONG* pValue) {
    while (KivIsSpace(*m_p)) ++m_p;
    const bool bNegative = *m_p == '-';
    if (*m_p == '-' || *m_p == '+') ++m_p;
    if (*m_p < '0' || *m_p > '9') return false;
    const long long nLimit = bNegative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long n = 0;
    for (; *m_p >= '0' && *m_p <= '9'; ++m_p) {
      n = n * 10 + (*m_p - '0');
      if (n > nLimit) n = nLimit;
    }
    *pValue = static_cast<LONG>(bNegative ? -n : n);
    return true;
  }

  const char* m_p;
};

bool ReadBraced(const char* psText, LONG* pFields, int nCount) {
  if (!psText) return false;
  CStringA sText(psText);
  sText.Remove(' ');
  return CFieldReader(sText).ReadFields(pFields, nCount);
}

}  // namespace

RECT CKivUIPanelLoadHelper::ConvertRectTextToValue(const char* psText) {
  LONG fields[4] = {};
  if (!ReadBraced(psText, fields, 4)) return RECT{0, 0, 0, 0};
  return RECT{fields[0], fields[1], fields[2], fields[3]};
}

POINT CKivUIPanelLoadHelper::ConvertPointTextToValue(const char* psText) {
  LONG fields[2] = {};
  if (!ReadBraced(psText, fields, 2)) return POINT{0, 0};
  return POINT{fields[0], fields[1]};
}

}  // namespace Kiv::UX::UI::Panel
