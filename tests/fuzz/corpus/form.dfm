object Form1: TForm1
  Left = 169
  Caption = 'QuorVane'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  object Memo1: TMemo
    Lines.Strings = (
      ''
      'Quorvane'
      '  It''s here'
      '')
    TabOrder = 0
  end
  object Button1: TButton
    Caption = 'Get Window List'
    OnClick = Button1Click
  end
end
