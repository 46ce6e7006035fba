/*
 * Lets tests check which lifecycle callbacks a component gets, and in what order. Each override
 * appends its name and moment to a log passed in by reference, so probes sharing one log leave
 * their lines in call order.
 */
#pragma once
// A component that writes every moment it receives into a shared log.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace test {

struct ProbeLog {
  std::vector<std::string> lines;
  void Add(const std::string& who, const char* moment) { lines.push_back(who + "." + moment); }
  size_t Count(const std::string& line) const {
    // Counts whole-line matches, so "A.Start" does not count "A.OnStart".
    size_t n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
};

class Probe : public platform::Component {
 public:
  Probe(ProbeLog& log, std::string name) : log_(log), name_(std::move(name)) {}

 protected:
  void Awake() override { log_.Add(name_, "Awake"); }
  void OnEnable() override { log_.Add(name_, "OnEnable"); }
  void Start() override { log_.Add(name_, "Start"); }
  void Update() override { log_.Add(name_, "Update"); }
  void FixedUpdate() override { log_.Add(name_, "FixedUpdate"); }
  void OnDisable() override { log_.Add(name_, "OnDisable"); }
  void OnDestroy() override { log_.Add(name_, "OnDestroy"); }

 private:
  // Held by reference, so the log must outlive the probe, including its OnDestroy.
  ProbeLog& log_;
  std::string name_;
};

}  // namespace test
