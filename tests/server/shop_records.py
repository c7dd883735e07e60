"""The shop's owner actions of an apply batch, decoded for the records: the
offers seen, the offers declined and the retention steps collected."""

SHOP_ACTIONS = ("player_see_offers", "decline_offer", "collect_retention_offer_reward")


def shop_records(batch):
    """{"shop_actions": [...]} for a parsed ApplyOwnerActionRequest: each of
    its shop actions above, in order, as its fields (proto names, defaults
    left out) and its name under "action"."""
    from google.protobuf import json_format
    actions = []
    for action in batch.actions:
        if action.WhichOneof("action_category") != "shop_actions":
            continue
        name = action.shop_actions.WhichOneof("action")
        if name not in SHOP_ACTIONS:
            continue
        fields = json_format.MessageToDict(getattr(action.shop_actions, name), preserving_proto_field_name=True)
        actions.append(dict(fields, action=name))
    return {"shop_actions": actions}
