#pragma once
// Whether CreateDIBSection zero-fills the bits it allocates. A caller that
// writes every pixel of a new section at once, and zeroes itself whatever it
// leaves, may skip the fill for the sections its thread creates while the
// scope lasts; everywhere else a new section holds zeros.

namespace kiv::platform {

class CDibWithoutZeroFill {
 public:
  CDibWithoutZeroFill();
  ~CDibWithoutZeroFill();
  CDibWithoutZeroFill(const CDibWithoutZeroFill&) = delete;
  CDibWithoutZeroFill& operator=(const CDibWithoutZeroFill&) = delete;

 private:
  bool m_bSaved;
};

bool IsDibZeroFillSkipped();

}  // namespace kiv::platform
