// Keeps the game archive non-empty while subsystems are still being added.
namespace game { void LinkAnchor() {} }
