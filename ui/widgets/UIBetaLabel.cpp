/*
 * Awake subscribes to the configuration event and hides the canvas, Start writes the version text,
 * and the first event either shows the canvas or destroys the object.
 */
#include "ui/widgets/UIBetaLabel.h"

#include "frame/RemoteConfig.h"
#include "platform/engine.h"
#include "platform/game_object.h"

void UIBetaLabel::Awake()
{
    engine().DontDestroyOnLoad(gameObject());
    RemoteConfig::RemoteConfigReaded.Add(this, &UIBetaLabel::OnRemoteConfigReaded);
    canvas = GetComponent<Canvas>();
    if (canvas) canvas->SetEnabled(false);
}

void UIBetaLabel::Start()
{
    if (label) label->SetText("BETA <b>v" + engine().settings().versionText + "</b>");
}

void UIBetaLabel::OnDestroy() { RemoteConfig::RemoteConfigReaded.Remove(this, &UIBetaLabel::OnRemoteConfigReaded); }

void UIBetaLabel::OnRemoteConfigReaded()
{
    // Unsubscribing first means a later configuration read cannot run this decision again.
    RemoteConfig::RemoteConfigReaded.Remove(this, &UIBetaLabel::OnRemoteConfigReaded);
    const RemoteConfig* config = RemoteConfig::instance();
    // A missing configuration or missing game data counts as not in beta.
    const bool inBeta = config && config->inGameData && config->inGameData->remoteParams.in_beta;
    if (inBeta) {
        if (canvas) canvas->SetEnabled(true);
        return;
    }
    engine().Destroy(gameObject());
}
