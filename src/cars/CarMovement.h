// CarMovement: one car on the board. Holds its colour level and its cell, turns to face points, arrives on
// a cell during refill, glides to a new cell in a shuffle, drives out through an exit, and reacts to being
// chained, bumped and refused.
#pragma once

#include <vector>

#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/Routine.h"
#include "core/Task.h"
#include "render/ParticleSystem.h"

namespace cc {

class GridData;
class CarReferences;

class CarMovement final : public Behaviour<CarMovement> {
 public:
  // True while a bump pushes the car off its cell and back (about 0.2 s).
  bool bumping() const { return bumps_ > 0; }
  enum class CarsLevel { None = 0, L1 = 1, L2 = 2, L3 = 3, L4 = 4, L5 = 5 };

  CarsLevel carLevel = CarsLevel::None;
  std::vector<Ref<GameObject>> carsModel;
  Ref<GridData> referenceGrid;
  bool carIsMoving = false;
  bool isMovingAway = false;
  Quaternion startRotation;
  Ref<CarReferences> carReferences;
  Ref<AudioSource> engineAudioSource;
  Ref<AudioSource> otherAudioSource;
  AudioClipRef wrongCarSelectionSound;
  std::vector<AudioClipRef> carMetalImpactSounds;
  Ref<ParticleSystem> sparkParticles;
  Ref<ParticleSystem> sparkGlowParticle;
  Vector3 startPosition;
  const float durationMultiplier = 0.02f;
  static constexpr float kEngineVolume = 0.3f;
  RoutineHandle LookAtCoroutine;
  std::vector<Ref<GameObject>> collidedCars;

  // Car entity and occupancy.
  void Start() override;
  void ActiveCar(CarsLevel level, GridData* grid);
  // Gives the car another level and the model that goes with it (the dead-board check's last resort).
  void SetLevel(CarsLevel level);
  void PrepareCarToMove(Vector3 targetPosition);
  Routine LookAtGrid(Vector3 targetPos);
  void ChangeGrid(GridData* targetGrid);
  void OnEmptyGrid();
  Task MoveCarOnOtherGrid(GridData* targetGrid, bool comingFromTunnel);
  Task ShuffleCarToOtherGrid();
  void InitCollectParticleatStart();

  // Exit run.
  Task ExitCar(std::vector<Ref<GridData>> gridPath, Vector3 finalPos1, Vector3 finalPos2, bool isThisLastCar,
               bool isInFirstSequence, bool isSequenceRevesed);
  Task MoveAway(Vector3 finalPos1, Vector3 finalPos2);

  // Impacts.
  void AnimationOnConnectCar();
  void AnimationToNormalScale();
  void OnCollisionEnter(const Collision& collision) override;
  Task OnCollisionImpact(float zDirection, GameObject* movingCar, Vector3 collisionPoint);
  void GenerateSparkParticle(Vector3 pos);
  Task WrongConnectionImpact();
  void ResetCollidedCars();

  // Puts the car exactly on its cell (unless a bump is bringing it back).
  void ComeToRest();

  // The OutBack curve of refill arrivals: 1 + (s + 1)(t - 1)^3 + s(t - 1)^2.
  static float OutBack(float t, float s);

  void LateUpdate() override;

 private:
  // Puts the model of a colour level under the car and gives its sparks that colour (from the cell's
  // colours).
  void ShowModelAndSparksOf(CarsLevel level, const GridData* grid);
  int bumps_ = 0;    // bumps under way: a bump can come while another still plays
  int jolting_ = 0;  // bumps and lurches under way
  static constexpr float kJoltReach = 1.05f;
};

}  // namespace cc
