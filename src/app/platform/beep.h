#pragma once

namespace orvanta::app {

// The platform's short warning sound, with which a control answers a key it refuses. Tests put a
// counter in its place.
class BeepService {
 public:
  virtual ~BeepService() = default;
  virtual void Beep() = 0;
};

class QtBeepService final : public BeepService {
 public:
  void Beep() override;
};

}  // namespace orvanta::app
