/*
 * Runs a survivor from its walk in to its removal. onStart applies the schedule entry and starts
 * PlayImpretion, while onUpdate drives the walk and calls the area method that belongs to
 * FinalDestination. CheckArea sets checkready, which lets the symptom loop begin once the greeting
 * has ended. A verdict goes through leave, which stops that loop and sets a new destination. The
 * ready flags make each arrival act once, although walk can reach the same call again in later
 * frames.
 */
#include "visitors/human.h"

#include "checkpoint/manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "visitors/dance_infected.h"
#include "visitors/draw.h"
#include "visitors/insane.h"
#include "visitors/survivor_poses.h"

namespace gw {

namespace {

// Positions in Points, which onStart copies from the manager's AllPoints, so that list has to keep
// this order.
enum PointIndex { kInspection = 0, kLiquidation = 1, kSafeZone = 2 };

// How each symptom plays: the trigger's stem, how many numbered variants it has (0: the stem alone),
// the face it pulls, and whether it repeats.
struct Symptom {
  HumanSickType type;
  const char* trigger;
  int variants;
  const char* face;  // null: none
  bool repeats;
};

constexpr Symptom kSymptoms[] = {
    {HumanSickType::Sneezing, "Sneez", 2, "Surprise", true},
    {HumanSickType::Cough, "Cough", 2, "Surprise", true},
    {HumanSickType::Headache, "Headache", 2, "Sadness", true},
    {HumanSickType::Eye, "Eye2", 0, "Thoughtful", true},
    {HumanSickType::Dance, "Dance", 8, "Surprise", false},
    {HumanSickType::Shivering, "Shivering", 0, nullptr, false},
    {HumanSickType::Laughing, "Laughing", 2, nullptr, false},
    {HumanSickType::Scared, "Scared", 1, nullptr, false},
    {HumanSickType::Spasm, "Spasm", 2, nullptr, false},
};

// Seconds one pass of a symptom state takes.
float symptomPass(const std::string& state) {
  for (const SymptomState& s : symptomStates())
    if (s.name == state) return s.seconds;
  // A state that is not listed counts as zero seconds, so the sign is due as soon as its trigger
  // is set.
  return 0;
}

}  // namespace

void Human::onCreate() {
  custom = entity().getComponent<eng::ShapeWeights>();
  look = entity().getComponent<eng::CharacterLook>();
  if (look) look->randomize();
  anim = entity().getComponent<eng::Animator>();
  bindNames();
}

void Human::bindNames() {
  bindOperation("BloodFromRot", [this] { BloodFromRot(); });
  bindOperation("SkeletShow", [this] { SkeletShow(); });
  bindOperation("SkeletHide", [this] { SkeletHide(); });
  bindOperation("Talk", [this] { Talk(); });
  bindOperation("RigEnable", [this] { RigEnable(); });
  bindOperation("RigDisable", [this] { RigDisable(); });
  bindOperation("SymptomRigEnable", [this] { SymptomRigEnable(); });
  bindOperation("SymptomRigDisable", [this] { SymptomRigDisable(); });
  bindOperation("TalkRepeat", [this] { TalkRepeat(); });
  // Animation events carry their argument on the firing event.
  bindOperation("PlayRandomSound", [this] {
    const eng::AnimEvent* e = anim ? anim->firingEvent() : nullptr;
    // Without a firing event the type is 0, for which PlayRandomSound plays nothing.
    PlayRandomSound(e ? e->intParameter : 0);
  });
  bindOperation("PlayEmotion", [this] {
    const eng::AnimEvent* e = anim ? anim->firingEvent() : nullptr;
    if (e) PlayEmotion(e->stringParameter);
  });
  bindRoutine("PlayImpretion", [this] { return PlayImpretion(); });
  bindRoutine("PlayAndWaitForClip", [this] { return PlayAndWaitForClip(); });
}

void Human::onStart() {
  // Has to come before CheckSkins, which lists enabled renderers only; a skin missing from that
  // list would stay visible under the X-ray.
  UnhideAll();
  for (SkinnedMesh* cloth : {Shirt.get(), Pants.get()}) {
    if (!cloth) continue;
    cloth->SetBlendShapeWeight(0, 100);
    cloth->setRenderQueue(2550);
  }
  CheckSkins();
  agent = entity().getComponent<Walker>();
  rigbuilder = entity().getComponent<eng::RigBuilder>();
  if (ToDestination) {
    FinalDestination = point(kInspection);
    if (anim) anim->setTrigger("Walk");
  }
  // With a manager already set, Points is used as it stands; otherwise both come from the tagged
  // entity. The destination is then looked up again, since point gives null while Points is empty.
  if (!manager) {
    eng::Entity* tagged = runtime().findWithTag("Manager");
    manager = tagged ? tagged->getComponent<Manager>() : nullptr;
    if (manager) Points = manager->AllPoints;
    if (ToDestination) FinalDestination = point(kInspection);
  }
  // chooseSymptomRig goes before Evented, which may replace rig with the hand pose's; symptomRig
  // keeps the symptom's own.
  chooseSymptomRig();
  Infect(infected_type);
  Evented(eventType);
  StuffEnable(stufftype);
  startRoutine("PlayImpretion");
  // Every line this survivor may say is made on the speech worker while it walks in, so that no
  // frame waits for speech when it greets or is sent away.
  auto& speech = runtime().system<eng::AudioSystem>().voices();
  for (const VoiceClip* line : {&TalkClip, &InfectedClip, &SafeClips})
    if (!line->empty()) speech.prefetch(line->speaker, line->text);
  // Runs after Infect, so a tint set here replaces the one an infection gave.
  Undress();
}

void Human::onUpdate() {
  if (ToDestination) walk();
  if (!Moving) {
    // Holding the timer at zero while standing means the first step sounds one footstepDelay after
    // walking begins.
    timeSinceLastFootstep = 0;
    return;
  }
  timeSinceLastFootstep += time().deltaTime();
  if (timeSinceLastFootstep >= footstepDelay) {
    PlayFootstepSound();
    timeSinceLastFootstep = 0;
  }
}

void Human::walk() {
  if (!agent) return;
  Moving = agent->currentSpeed() > 0.5f;
  if (anim) anim->setBool("Walk", Moving);
  if (!FinalDestination) return;
  agent->setDestination(FinalDestination->transform().position());
  const bool still = !agent->hasPath() || agent->currentSpeed() == 0.f;
  // Arrival needs a finished path search, a distance within stoppingDistance and an agent that
  // stands still. The pending test comes first, because the distance tells nothing about a route
  // still being computed.
  if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance || !still) return;
  if (FinalDestination == point(kInspection))
    CheckArea();
  else if (FinalDestination == point(kLiquidation))
    InfectedArea();
  else if (FinalDestination == point(kSafeZone))
    SafeArea();
}

void Human::PlayFootstepSound() {
  if (const auto* step = pickRandom(Steps, random()); step && audioSource) audioSource->playOneShot(*step);
}

eng::Entity* Human::point(int index) const {
  return index < static_cast<int>(Points.size()) ? Points[index].get() : nullptr;
}

eng::ClipHandle Human::voice(const VoiceClip& line) {
  if (line.empty()) return nullptr;
  return runtime().system<eng::AudioSystem>().speech(line.speaker, line.text);
}

void Human::CheckArea() {
  if (checkready) return;
  checkready = true;
  speak(TalkClip, manager ? manager->Talk_Text : std::string());
  if (manager) manager->CanOpenTab = true;
}

void Human::speak(const VoiceClip& line, const std::string& subtitle) {
  // An empty line or a missing voice source leaves everything as it was, including the subtitle
  // and any lip movement in progress.
  if (line.empty() || !talkaus) return;
  talkaus->clip = voice(line);
  talkaus->play();
  // A new line takes over the lip movement, so the end of a cut-off line cannot close the mouth.
  stopRoutine("PlayAndWaitForClip");
  startRoutine("PlayAndWaitForClip");
  const float seconds = talkaus->clip ? talkaus->clip->length() : 0.f;
  if (manager && manager->SubManager) manager->SubManager->PrintSubtitle(subtitle, seconds, 1);
  Talking = true;
}

void Human::_Infected() { leave(kLiquidation, InfectedClip, manager ? manager->Lickvid_Text : std::string()); }

void Human::NotInfected() { leave(kSafeZone, SafeClips, manager ? manager->Save_text : std::string()); }

void Human::leave(int to, const VoiceClip& line, const std::string& subtitle) {
  if (manager) {
    manager->HumanOnScene = false;
    manager->CanOpenGate = true;
    manager->CanOpenTab = false;
  }
  // PlayImpretion tests this before each symptom, so none starts after the verdict, even though
  // the routine itself may sleep on for up to repeattime.
  playimpretion = false;
  FinalDestination = point(to);
  if (anim) anim->setTrigger("ForceWalk");
  // The symptom is over; a held prop stays in hand on the way out.
  if (sickType != SickType::None) SymptomRigDisable();
  TalkClip = line;
  speak(TalkClip, subtitle);
  entity().setLayer(kJudgedLayer);
}

void Human::InfectedArea() {
  if (infectedready) return;
  infectedready = true;
  // The flag tells the manager which point was reached: true for liquidation, false for the safe
  // zone.
  if (manager) manager->Verdict(infected_type, true);
  entity().destroy();
}

void Human::SafeArea() {
  if (safeready) return;
  safeready = true;
  if (manager) manager->Verdict(infected_type, false);
  entity().destroy();
}

eng::Routine Human::PlayImpretion() {
  auto arrived = [this] { return checkready; };
  co_await eng::WaitUntil{arrived};
  auto silent = [this] { return !talkaus || !talkaus->isPlaying(); };
  // CheckArea sets checkready and starts the greeting in the same call, so this wait cannot slip
  // through before the voice begins.
  co_await eng::WaitUntil{silent};
  while (playimpretion) {
    playSymptom();
    co_await eng::WaitSeconds{repeattime};
  }
}

// A playing line hides the sign again. With no symptom, arrival and silence are enough; otherwise
// the first pass must be over too: triggered at 20 s with a 3 s pass, it counts from 23 s on.
bool Human::signShown() const {
  if (!checkready || (talkaus && talkaus->isPlaying())) return false;
  if (sickType == SickType::None) return true;
  return symptomShownAt >= 0 && time().time() >= symptomShownAt;
}

void Human::pooled() {
  if (sickType != SickType::Dance) return;
  // Once a list is filled here, the later request from Infected returns at once, because
  // askForRadioSongs does not touch a list that has songs.
  if (auto* insane = entity().getComponent<Insane>()) askForRadioSongs(*insane, insane->RadioMusic);
  if (auto* fever = entity().getComponent<DanceInfected>()) askForRadioSongs(*fever, fever->RadioMusic);
}

void Human::Talk() { startRoutine("PlayAndWaitForClip"); }

eng::Routine Human::PlayAndWaitForClip() {
  Talking = true;
  // The repeat first fires after a second, so this direct call makes the mouth move together with
  // the start of the sound.
  TalkRepeat();
  invokeRepeating("TalkRepeat", 1, 1);
  const float seconds = talkaus && talkaus->clip ? talkaus->clip->length() : 0.f;
  // Lip movement ends one second before the sound does: a 5 s clip gives a wait of 4 s.
  co_await eng::WaitSeconds{seconds - 1};
  Talking = false;
  if (custom) custom->stopFaceAnimations();
  cancelInvoke("TalkRepeat");
}

void Human::TalkRepeat() {
  if (Talking) {
    if (custom) custom->playFaceAnimation("Talk", 1, 2);
    return;
  }
  cancelInvoke("TalkRepeat");
  if (custom) custom->stopFaceAnimations();
}

void Human::playSymptom() {
  for (const Symptom& s : kSymptoms) {
    // SickType::None has no row in the table, so a healthy survivor falls through the loop and
    // nothing plays.
    if (static_cast<int>(s.type) != impretiontype) continue;
    std::string trigger = s.trigger;
    // The draw excludes its upper bound, hence the + 1: Sneezing gives Sneez1 or Sneez2, Scared
    // gives Scared1, and Eye, with 0 variants, keeps Eye2 as it is.
    if (s.variants > 0) trigger += std::to_string(random().range(1, s.variants + 1));
    if (anim) anim->setTrigger(trigger);
    // The negative start value marks "not yet played", so repeats do not push the time back.
    if (symptomShownAt < 0) symptomShownAt = time().time() + symptomPass(trigger);
    if (s.face && custom) custom->playFaceAnimation(s.face, 1, 1);
    if (s.type == SickType::Shivering && Shivering) Shivering->play();
    // Clearing the flag ends the loop in PlayImpretion after its next wait, so this symptom is
    // triggered once.
    if (!s.repeats) playimpretion = false;
    return;
  }
}

}  // namespace gw
