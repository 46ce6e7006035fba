#pragma once
// A second facade of the storage library that keeps nothing: reads give the type's
// default, writes do nothing. Nothing in the game calls it.
namespace Tambrel::Storage {

class StorageService {
 public:
  StorageService() = delete;

  template <class T> static T Get() { return T{}; }
  template <class T> static void Set() {}
};

}  // namespace Tambrel::Storage
