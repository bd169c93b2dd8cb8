#include "cars/CarMovement.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "board/LevelLink.h"
#include "cars/CarReferences.h"
#include "core/Tweens.h"
#include "core/World.h"
#include "fx/EmojiManager.h"
#include "fx/Motion.h"
#include "physics/Physics.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
// A few frames past the last particle, so a spark is never cut off mid-flight.
constexpr float kSparkRemovalMargin = 0.05f;
}  // namespace

// Runs from 0 at t = 0 to 1 at t = 1 and passes 1 on the way when s is positive. With s = 1, t =
// 0.5 gives 1.0 and t = 0.75 gives 1.03125 before it falls back to 1. A larger s overshoots
// further, and s = 0 not at all.
float CarMovement::OutBack(float t, float s) {
  float u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}

// ---------------------------------------------------------------------------------------------------------
// Entity and occupancy

void CarMovement::Start() {
  ResetCollidedCars();
  // The engine runs at its own level; the sound switch mutes every source at once (the sound manager).
  if (engineAudioSource) engineAudioSource->SetVolume(kEngineVolume);
}

void CarMovement::ActiveCar(CarsLevel level, GridData* grid) {
  referenceGrid = grid;
  carLevel = level;
  ShowModelAndSparksOf(level, grid);
  startRotation = gameObject()->rotation();
  startPosition = grid->gameObject()->position();
}

void CarMovement::SetLevel(CarsLevel level) {
  if (level == carLevel) return;
  if (carReferences.IsSet()) Destroy(carReferences->gameObject());
  carReferences.Reset();
  carLevel = level;
  ShowModelAndSparksOf(level, referenceGrid.get());
}

void CarMovement::ShowModelAndSparksOf(CarsLevel level, const GridData* grid) {
  const size_t index = static_cast<size_t>(level);
  if (index < carsModel.size() && carsModel[index]) {
    GameObject* self = gameObject();
    GameObject* model = world().Instantiate(carsModel[index].get(), self->position(), self->rotation(), self);
    model->SetActive(true);
    carReferences = model->GetComponent<CarReferences>();
  }
  if (grid && index < grid->carColors.size()) {
    Color c = grid->carColors[index].ToColor();
    if (sparkParticles) sparkParticles->startColor = c;
    if (sparkGlowParticle) sparkGlowParticle->startColor = c;
  }
}

// The previous turn is stopped first: the routine does not end by itself, and two of them would
// pull the car towards different headings.
void CarMovement::PrepareCarToMove(Vector3 targetPosition) {
  if (LookAtCoroutine.IsSet()) StopCoroutine(LookAtCoroutine);
  LookAtCoroutine = StartCoroutine(LookAtGrid(targetPosition));
}

Routine CarMovement::LookAtGrid(Vector3 targetPos) {
  GameObject* self = gameObject();
  Vector3 d = targetPos - self->position();
  // A target at the car's own position gives no direction to look in, so it stands for the
  // starting heading.
  Quaternion goal = d.Magnitude() != 0 ? Quaternion::LookRotation(d, Vector3::Up()) : startRotation;
  // Shortest arc from the current orientation.
  if (Quaternion::Dot(self->rotation(), goal) < 0) goal = Quaternion{-goal.x, -goal.y, -goal.z, -goal.w};
  co_await WaitForFrame{};
  // A settled turn keeps running until it is replaced. Once a step leaves the orientation as it is, the
  // same step would again: skip it while neither the orientation nor the frame time changes, and never
  // write back an unchanged orientation (that would mark the car and its whole model as moved).
  auto same = [](Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
  bool settled = false;
  Quaternion settledAt;
  float settledFraction = 0;
  while (true) {
    // Each frame closes a share of the angle that is left, so the turn slows towards its goal. At
    // 60 frames a second the share is 20/60, one third; from 0.05 s a frame it is capped at 1,
    // which lands on the goal instead of passing it.
    const float f = std::min(20.0f * Time().deltaTime, 1.0f);
    const Quaternion now = self->rotation();
    if (!(settled && f == settledFraction && same(now, settledAt))) {
      const Quaternion next = Quaternion::Slerp(now, goal, f);
      settled = same(next, now);
      if (settled) {
        settledAt = now;
        settledFraction = f;
      } else {
        self->SetRotation(next);
      }
    }
    co_await WaitForFrame{};
  }
}

// Changes the bookkeeping without moving the car; ShuffleCarToOtherGrid does that later. The old
// cell is not cleared, because during a shuffle another car may already have been dealt to it.
void CarMovement::ChangeGrid(GridData* targetGrid) {
  targetGrid->carOnGrid = this;
  referenceGrid = targetGrid;
  startPosition = targetGrid->gameObject()->position();
}

// Cuts the link on both sides. Without a referenceGrid the car also stops reacting to bumps.
void CarMovement::OnEmptyGrid() {
  if (referenceGrid.IsSet()) referenceGrid->carOnGrid.Reset();
  referenceGrid.Reset();
}

Task CarMovement::MoveCarOnOtherGrid(GridData* targetGrid, bool comingFromTunnel) {
  carIsMoving = true;
  referenceGrid = targetGrid;
  startPosition = targetGrid->gameObject()->position();
  GameObject* self = gameObject();
  float distance = Vector3::Distance(self->position(), startPosition);
  // The duration grows with the distance. Over 9 units a car within the column takes 13.5 times
  // durationMultiplier and one coming in takes 6.3 times, with a smaller overshoot.
  float k = comingFromTunnel ? 0.7f : 1.5f;
  float s = comingFromTunnel ? 0.8f : 1.0f;
  Tween t = Tweens::Move(self, startPosition, durationMultiplier * k * distance).SetEase(Ease::OutBack, s);
  co_await Tweens::Await(t);
  // The car may have been destroyed during the wait, so its members are not touched before this
  // check.
  if (!IsAlive()) co_return;
  carIsMoving = false;
  ComeToRest();
}

// ChangeGrid must have set the new cell first. carIsMoving is not raised here, so shuffled cars
// that cross each other start no bumps.
Task CarMovement::ShuffleCarToOtherGrid() {
  GameObject* self = gameObject();
  Vector3 target = referenceGrid->gameObject()->position();
  float distance = Vector3::Distance(self->position(), target);
  co_await Tweens::Await(Tweens::Move(self, target, durationMultiplier * distance).SetEase(Ease::Linear));
  if (IsAlive()) ComeToRest();
}

void CarMovement::ComeToRest() {
  // A glide stopped early (a bump kills the car's tweens) still ends with the car on its cell. A bump that
  // is still playing brings the car back by itself.
  if (bumping()) return;
  gameObject()->SetPosition(startPosition);
}

void CarMovement::InitCollectParticleatStart() {
  if (!referenceGrid.IsSet() || !referenceGrid->inputHandler.IsSet()) return;
  if (LevelLink* level = LevelLink::Current()) level->CarLeft(static_cast<int>(carLevel), gameObject());
}

// ---------------------------------------------------------------------------------------------------------
// Exit run

Task CarMovement::ExitCar(std::vector<Ref<GridData>> gridPath, Vector3 finalPos1, Vector3 finalPos2,
                          bool isThisLastCar, bool isInFirstSequence, bool isSequenceRevesed) {
  // Stays set for the rest of the car's life on this run; CheckComboAndMoveCars reads it to tell
  // which cars have already left.
  carIsMoving = true;
  AnimationToNormalScale();
  if (isThisLastCar && referenceGrid.IsSet()) referenceGrid->MoveLineEndPointWithLastCar(isInFirstSequence);
  GameObject* self = gameObject();
  for (size_t idx = 0; idx < gridPath.size(); ++idx) {
    GridData* cell = gridPath[idx].get();
    // A path starts with the car's own cell. For the car standing on the exit that is the whole
    // path, so it goes straight on to MoveAway.
    if (cell == referenceGrid.get()) continue;
    Vector3 target = cell->gameObject()->position();
    if (LookAtCoroutine.IsSet()) StopCoroutine(LookAtCoroutine);
    LookAtCoroutine = StartCoroutine(LookAtGrid(target));
    if (carReferences) {
      carReferences->StartEngineNLights();
      carReferences->StartWheelAnimations();
    }
    if (engineAudioSource) {
      engineAudioSource->Stop();
      engineAudioSource->Play();
    }
    if (isThisLastCar) {
      // The line between two chain cells belongs to the earlier one. Driving in chain order, the
      // stretch now covered belongs to the cell just left, whose start point is pulled in. Driving
      // against it, on a reversed chain or the second arm, it belongs to the cell ahead, whose end
      // point is drawn back.
      if (isInFirstSequence && idx >= 1 && !isSequenceRevesed)
        gridPath[idx - 1]->MoveLineEndPointWithLastCar(true);
      else
        cell->MoveLineEndPointWithLastCar(false);
    }
    float distance = Vector3::Distance(self->position(), target);
    co_await Tweens::Await(Tweens::Move(self, target, durationMultiplier * distance).SetEase(Ease::Linear));
  }
  // MoveAway runs on by itself; it has set isMovingAway and counted the car by its first wait.
  MoveAway(finalPos1, finalPos2).Forget();
}

Task CarMovement::MoveAway(Vector3 finalPos1, Vector3 finalPos2) {
  if (LookAtCoroutine.IsSet()) StopCoroutine(LookAtCoroutine);
  // From here on the car ignores bumps.
  isMovingAway = true;
  InitCollectParticleatStart();
  LookAtCoroutine = StartCoroutine(LookAtGrid(finalPos1));
  GameObject* self = gameObject();
  float d1 = Vector3::Distance(self->position(), finalPos1);
  co_await Tweens::Await(Tweens::Move(self, finalPos1, durationMultiplier * d1).SetEase(Ease::Linear));
  if (!IsAlive()) co_return;
  float d2 = Vector3::Distance(self->position(), finalPos2);
  // Half the time per unit, so the second leg is driven twice as fast as the first.
  co_await Tweens::Await(Tweens::Move(self, finalPos2, durationMultiplier * 0.5f * d2).SetEase(Ease::Linear));
  if (!IsAlive()) co_return;
  Destroy(self);
}

// ---------------------------------------------------------------------------------------------------------
// Impacts

void CarMovement::AnimationOnConnectCar() {
  if (carReferences) carReferences->StartEngineNLights();
  if (engineAudioSource) engineAudioSource->Play();
  GameObject* self = gameObject();
  Tweens::Scale(self, 1.15f, 0.2f).SetEase(Ease::Linear).OnComplete([self] {
    Tweens::Scale(self, 1.0f, 0.1f);
  });
}

// Stops engine and lights and turns the car back to its starting heading: its own position as
// target makes LookAtGrid choose startRotation. In ExitCar the first drive step soon replaces this
// turn.
void CarMovement::AnimationToNormalScale() {
  if (carReferences) carReferences->StopEngineNLights();
  if (engineAudioSource) engineAudioSource->Stop();
  PrepareCarToMove(gameObject()->position());
}

void CarMovement::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  // The moving car reports the hit and the other one plays it; a car at rest reports nothing.
  if (!other || !other->CompareTag("Car") || !carIsMoving) return;
  CarMovement* otherCar = other->GetComponent<CarMovement>();
  if (!otherCar) return;
  // Pushes the other car away from the mover along z: a mover at z = 12 meeting a car at z = 9
  // gives -1.
  float zDirection = gameObject()->position().z > other->position().z ? -1.0f : 1.0f;
  otherCar->OnCollisionImpact(zDirection, gameObject(), collision.point).Forget();
}

Task CarMovement::OnCollisionImpact(float zDirection, GameObject* movingCar, Vector3 collisionPoint) {
  if (isMovingAway || carIsMoving || !referenceGrid.IsSet()) co_return;
  if (std::find(collidedCars.begin(), collidedCars.end(), movingCar) != collidedCars.end()) co_return;
  InputHandler* handler = referenceGrid->inputHandler.get();
  if (handler && std::find(handler->selectedGrids.begin(), handler->selectedGrids.end(),
                           referenceGrid.get()) != handler->selectedGrids.end())
    co_return;
  if (otherAudioSource && !carMetalImpactSounds.empty())
    otherAudioSource->PlayOneShot(
        carMetalImpactSounds[Random::Range(0, static_cast<int>(carMetalImpactSounds.size()))], 0.15f);
  GenerateSparkParticle(collisionPoint);
  if (carReferences && carReferences->emojiManager) carReferences->emojiManager->ActivateEmoji(false);
  collidedCars.push_back(movingCar);
  GameObject* self = gameObject();
  ++bumps_;
  Tweens::Kill(self);
  ++jolting_;
  co_await Tweens::Await(Tweens::MoveAxis(self, 2, startPosition.z + zDirection, 0.1f));
  co_await Delay(10);
  if (!IsAlive()) co_return;
  // Back onto the car's own cell, whatever the bump interrupted (a shuffle glide, a refusal shake).
  co_await Tweens::Await(Tweens::Move(self, startPosition, 0.1f));
  if (!IsAlive()) co_return;
  // A bump that came meanwhile is still playing, and brings the car home itself.
  if (--bumps_ == 0) self->SetPosition(startPosition);
  --jolting_;
}

void CarMovement::GenerateSparkParticle(Vector3 pos) {
  if (!sparkParticles) return;
  GameObject* clone = world().Instantiate(sparkParticles->gameObject(), {pos.x, 1.5f, pos.z},
                                          Quaternion::Identity(), nullptr);
  Motion::ThinParticles(clone);
  clone->SetActive(true);
  // The clone removes itself once the last particle of its emitters (the glow too) can have died, so
  // bumps never leave objects behind.
  float lifetime = 0;
  for (ParticleSystem* ps : clone->GetComponentsInChildren<ParticleSystem>(true))
    lifetime = std::max(lifetime, ps->LongestRun());
  Destroy(clone, lifetime + kSparkRemovalMargin);
}

Task CarMovement::WrongConnectionImpact() {
  // Every car of a refused chain shakes at once; one buzz is heard for the chain, not one per car stacked.
  if (otherAudioSource && wrongCarSelectionSound &&
      !(AudioSource::engine && AudioSource::engine->StartedNow(wrongCarSelectionSound->name)))
    otherAudioSource->PlayOneShot(wrongCarSelectionSound, 0.25f);
  GameObject* self = gameObject();
  Vector3 p = self->position() + self->forward();
  float d1 = Vector3::Distance(self->position(), p);
  ++jolting_;
  co_await Tweens::Await(Tweens::Move(self, p, durationMultiplier * 5 * d1).SetEase(Ease::Linear));
  float d2 = Vector3::Distance(self->position(), startPosition);
  co_await Tweens::Await(
      Tweens::Move(self, startPosition, durationMultiplier * 5 * d2).SetEase(Ease::Linear));
  if (!IsAlive()) co_return;
  --jolting_;
  // A lurch stopped early (a reload of the level stops every tween) still ends with the car on its cell.
  if (!(self->position() == startPosition)) ComeToRest();
}

void CarMovement::LateUpdate() {
  // Reduced motion: the body still lurches and bumps its whole way (the contacts stay the same), the model
  // shows a quarter of it.
  if (!carReferences.IsSet()) return;
  GameObject* model = carReferences->gameObject();
  const Vector3 at = gameObject()->position();
  // A jolt travels at most a unit from the cell (a bump interrupted by another may not report its end).
  if (jolting_ > 0 && Motion::Reduced() && !carIsMoving && !isMovingAway &&
      Vector3::Distance(at, startPosition) <= kJoltReach) {
    model->SetPosition(at - (at - startPosition) * (1 - Motion::JoltScale()));
  } else if (!(model->localPosition() == Vector3::Zero())) {
    model->SetLocalPosition(Vector3::Zero());
  }
}

void CarMovement::ResetCollidedCars() { collidedCars.clear(); }

}  // namespace cc
